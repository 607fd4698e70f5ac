/*
 * Holds the fixed table of pages and the lookups over it, and offers the same rows to views as a
 * list model. The model keeps its own list of entries, filled from the table at construction and
 * again when the sidebar filter changes, so filtering never alters the table itself.
 */
#include "app/core/PageCatalogue.h"

namespace Pages {

const QList<Entry> &all()
{
    // Built on the first call and kept from then on, so references handed out by entry() stay
    // valid after it returns. Row order matters: it is the order of the model's rows, and the
    // first row is the fallback of entry().
    static const QList<Entry> entries{
        {Page::Overview, u"overview"_qs, u"Übersicht"_qs, u"dashboard"_qs,
         u"pages/overview/OverviewPage.qml"_qs, u"Ctrl+1"_qs, true},
        {Page::Devices, u"devices"_qs, u"Geräte"_qs, u"monitorCog"_qs, u"pages/devices/DevicesPage.qml"_qs,
         u"Ctrl+2"_qs, true},
        {Page::Alerts, u"alerts"_qs, u"Ereignisse"_qs, u"bell"_qs, u"pages/alerts/AlertsPage.qml"_qs,
         u"Ctrl+3"_qs, true},
        {Page::Actions, u"actions"_qs, u"Aktionen"_qs, u"wrench"_qs, u"pages/actions/ActionsPage.qml"_qs,
         u"Ctrl+4"_qs, true},
        {Page::Reports, u"reports"_qs, u"Berichte"_qs, u"fileText"_qs, u"pages/reports/ReportsPage.qml"_qs,
         u"Ctrl+5"_qs, true},
        {Page::Profile, u"profile"_qs, u"Profil"_qs, u"user"_qs, u"pages/profile/ProfilePage.qml"_qs,
         u"Ctrl+,"_qs, false},
    };
    return entries;
}

const Entry &entry(Page page)
{
    for (const Entry &candidate : all()) {
        if (candidate.page == page)
            return candidate;
    }
    return all().first();
}

// Matches the key exactly, including case: "alerts" gives the alerts page, "Alerts" gives nothing.
// Unlike entry(), it has no fallback page.
std::optional<Page> fromKey(const QString &key)
{
    for (const Entry &candidate : all()) {
        if (candidate.key == key)
            return candidate.page;
    }
    return std::nullopt;
}

QString shortcutText(const Entry &entry) { return QString(entry.shortcut).replace(u"Ctrl+"_qs, u"Strg+"_qs); }

} // namespace Pages

PageListModel::PageListModel(QObject *parent) : QAbstractListModel(parent), m_entries(Pages::all()) { }

void PageListModel::setSidebarOnly(bool sidebarOnly)
{
    if (sidebarOnly == m_sidebarOnly)
        return;
    // Flag and rows change together inside the reset, and the signal follows it, so its handlers
    // already see the new rows. Switching the filter on leaves five of the six entries, without
    // the profile.
    beginResetModel();
    m_sidebarOnly = sidebarOnly;
    m_entries.clear();
    for (const Pages::Entry &entry : Pages::all()) {
        if (entry.inSidebar || !sidebarOnly)
            m_entries.append(entry);
    }
    endResetModel();
    Q_EMIT sidebarOnlyChanged();
}

int PageListModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat, so a valid parent, which would be a row, has no children.
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant PageListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Pages::Entry &entry = m_entries.at(index.row());
    switch (role) {
    case PageRole:
        return QVariant::fromValue(entry.page);
    case KeyRole:
        return entry.key;
    case LabelRole:
        return entry.label;
    case IconRole:
        return entry.icon;
    case ShortcutRole:
        return entry.shortcut;
    case ShortcutTextRole:
        return Pages::shortcutText(entry);
    default:
        return {};
    }
}

QHash<int, QByteArray> PageListModel::roleNames() const
{
    return {{PageRole, "page"},     {KeyRole, "key"},           {LabelRole, "label"},
            {IconRole, "pageIcon"}, {ShortcutRole, "shortcut"}, {ShortcutTextRole, "shortcutText"}};
}
