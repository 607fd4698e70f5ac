/*
 * Copies what the sidebar shows out of the controller's store and navigation, and passes choices
 * back to navigation and session. A Workspace change and a page change both lead to the one
 * refresh, which reads everything anew and relies on comparisons to limit the signals. A choice
 * alters no state here: the new page or organisation arrives with a later refresh.
 */
#include "app/screens/SidebarViewModel.h"

#include "app/core/Navigation.h"
#include "app/core/RootController.h"
#include "app/core/Session.h"
#include "app/core/WorkspaceStore.h"

SidebarViewModel::SidebarViewModel(QObject *parent)
    : QObject(parent),
      m_pages(new KeyedRowModel({"page", "key", "label", "pageIcon", "shortcutText", "active", "badgeCount"},
                                "key", this))
{
    // Fills the list before a controller is set, with the overview marked and no alerts counted.
    m_pages->setRows(pageRows(Pages::Page::Overview, 0));
}

void SidebarViewModel::setController(RootController *controller)
{
    // Made for one controller, as the shell is.
    if (m_controller == controller || m_controller)
        return;
    m_controller = controller;
    if (controller) {
        connect(controller->workspace(), &WorkspaceStore::workspaceChanged, this, &SidebarViewModel::refresh);
        connect(controller->navigation(), &Navigation::pageChanged, this, &SidebarViewModel::refresh);
    }
    // Comes before the signal, so a listener of controllerChanged already reads this controller's
    // values.
    refresh();
    Q_EMIT controllerChanged();
}

QList<QVariantMap> SidebarViewModel::pageRows(Pages::Page current, int openAlerts)
{
    QList<QVariantMap> rows;
    for (const Pages::Entry &entry : Pages::all()) {
        if (!entry.inSidebar)
            continue;
        // The names must match the roles given in the constructor, and "key" identifies the row.
        // Going from the overview to the alerts changes "active" in two rows; the others compare
        // equal and are not signalled.
        rows.append({{QStringLiteral("page"), QVariant::fromValue(entry.page)},
                     {QStringLiteral("key"), entry.key},
                     {QStringLiteral("label"), entry.label},
                     {QStringLiteral("pageIcon"), entry.icon},
                     {QStringLiteral("shortcutText"), Pages::shortcutText(entry)},
                     {QStringLiteral("active"), entry.page == current},
                     {QStringLiteral("badgeCount"), entry.page == Pages::Page::Alerts ? openAlerts : 0}});
    }
    return rows;
}

void SidebarViewModel::refresh()
{
    const WorkspaceStore *store = m_controller ? m_controller->workspace() : nullptr;
    const Pages::Page current = m_controller ? m_controller->navigation()->page() : Pages::Page::Overview;
    m_pages->setRows(pageRows(current, store ? store->openAlertCount() : 0));

    const QVariantList organizations = store ? store->organizations() : QVariantList();
    const int index = store ? store->organizationIndex() : -1;
    // List and index share one signal and are both stored before it, so a listener reads an index
    // that belongs to the list.
    if (organizations != m_organizations || index != m_organizationIndex) {
        m_organizations = organizations;
        m_organizationIndex = index;
        Q_EMIT organizationsChanged();
    }
    const QString initials = store ? store->userInitials() : QString();
    const QString displayName = store ? store->userDisplayName() : QString();
    const QString email = store ? store->userEmail() : QString();
    if (initials != m_initials || displayName != m_displayName || email != m_email) {
        m_initials = initials;
        m_displayName = displayName;
        m_email = email;
        Q_EMIT profileChanged();
    }
}

void SidebarViewModel::open(Pages::Page page)
{
    if (m_controller)
        m_controller->navigation()->navigate(page);
}

bool SidebarViewModel::chooseOrganization(int index)
{
    // The index refers to the list last published to the view. With three organisations and index
    // 1 loaded, 0 and 2 go on, while -1, 1 and 3 return false.
    if (!m_controller || index < 0 || index >= m_organizations.size() || index == m_organizationIndex)
        return false;
    const QString id = m_organizations.at(index).toMap().value(QStringLiteral("id")).toString();
    if (id.isEmpty())
        return false;
    m_controller->session()->chooseOrganization(id);
    // Says that the session was asked, not that the switch succeeded; the held index moves when
    // refresh reads a new one from the store.
    return true;
}
