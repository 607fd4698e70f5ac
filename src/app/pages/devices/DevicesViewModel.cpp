/*
 * Keeps the devices page in step with the workspace and the navigation. Once a controller is set,
 * workspace and device changes run refresh(), which redoes the counts, entries and shown device
 * where needed and then lets refreshList() filter the entries into m_visible; a new search or
 * filter enters at refreshList() directly. select() only hands the id to Navigation, and refresh()
 * reads it back from there. startOver() returns the page's own state to its defaults and replaces
 * the dialog model.
 */
#include "app/pages/devices/DevicesViewModel.h"

#include "app/core/KnownEnum.h"
#include "app/core/Navigation.h"
#include "app/core/WorkspaceStore.h"
#include "monitoring/Formatters.h"
#include "service/Records.h"

namespace {

// The separator stands only between two non-empty parts: "Linux" and "arm64" give "Linux · arm64",
// "Linux" and an empty text give just "Linux".
QString joined(const QString &first, const QString &second)
{
    if (first.isEmpty())
        return second;
    if (second.isEmpty())
        return first;
    return first + QStringLiteral(" · ") + second;
}

} // namespace

DevicesViewModel::DevicesViewModel(QObject *parent)
    : QObject(parent),
      m_visible(new KeyedRowModel({"id", "name", "hostname", "platform", "online", "selected"}, this))
{
}

void DevicesViewModel::setController(RootController *controller)
{
    // Made for one controller: a page builds a new view model for another.
    if (m_controller == controller || m_controller)
        return;
    m_controller = controller;
    if (controller) {
        m_registration = new RegistrationDialogModel(controller, this);
        connect(controller->workspace(), &WorkspaceStore::workspaceChanged, this, &DevicesViewModel::refresh);
        connect(controller->navigation(), &Navigation::effectiveDeviceChanged, this, [this] {
            // The new device must be shown and listed before startOver() emits startedOver, whose
            // listeners may count on it.
            refresh();
            startOver();
        });
        connect(controller->navigation(), &Navigation::pageChanged, this, [this] {
            if (m_controller->navigation()->page() != Pages::Page::Devices)
                startOver();
        });
    }
    // Takes in what the workspace already holds, as the connections above only report later
    // changes.
    refresh();
    attachSelection();
    Q_EMIT controllerChanged();
    Q_EMIT registrationChanged();
}

void DevicesViewModel::setSelection(RowSelection *selection)
{
    if (m_selection == selection)
        return;
    m_selection = selection;
    attachSelection();
    Q_EMIT selectionChanged();
}

// The controller and the selection may be set in either order. Both setters call this, and it
// takes effect with whichever comes second.
void DevicesViewModel::attachSelection()
{
    // Only once the rows are there: ticks of rows not yet listed would go.
    if (m_selection && m_controller)
        m_selection->setSource(m_visible, "id");
}

void DevicesViewModel::refresh()
{
    const WorkspacePtr ws = m_controller ? m_controller->workspace()->current() : nullptr;
    const Workspace empty;
    // Without a workspace the rest runs on an empty one, so old counts and rows are cleared rather
    // than kept.
    const Workspace &current = ws ? *ws : empty;
    const bool devicesChange = m_countedFrom != current.devices;
    if (devicesChange) {
        // The array and the entries made from it must change together, since refreshList() filters
        // m_entries without checking their origin. At the start both are empty, so an empty
        // workspace needs no pass.
        m_countedFrom = current.devices;
        m_counts = DeviceList::counts(current);
        m_entries = DeviceList::entries(current);
    }
    m_mayEnroll = DeviceList::mayEnroll(current);
    const QString selected = m_controller ? m_controller->navigation()->selectedDeviceId() : QString();
    bool shownChanges = false;
    // Most changes (an action's answer, a poll) keep the devices: the shown
    // one is not looked up again among thousands.
    if (devicesChange || selected != m_shownFor) {
        // Remembers the id asked for, not the id found. If nothing is selected the first device is
        // shown, and comparing with its id would cause a new lookup on every refresh.
        m_shownFor = selected;
        const QJsonObject shown = DeviceList::shownDevice(current, selected).value_or(QJsonObject{});
        // Compares the whole record: selecting the first device when it is already shown as the
        // fallback sends no signal, while a changed status of the same device does.
        shownChanges = shown != m_shown;
        m_shown = shown;
    }
    // Has to follow the update of m_shown, because the list marks the row of shownDeviceId().
    refreshList();
    // Sent on every refresh, even with the same devices, because mayEnroll is announced by it too
    // and may have changed alone.
    Q_EMIT listChanged();
    if (shownChanges)
        Q_EMIT shownChanged();
}

void DevicesViewModel::refreshList()
{
    const WorkspacePtr ws = m_controller ? m_controller->workspace()->current() : nullptr;
    // Everything the rows depend on, including the shown id that marks one of them. m_listed
    // starts without a value and equals nothing, so the first call always sets the rows.
    Listed listed{ws ? ws->devices : QJsonArray(), m_search, m_filter, shownDeviceId()};
    if (m_listed == listed)
        return;
    m_listed = listed;
    m_visible->setRows(DeviceList::visibleRows(m_entries, m_search, m_filter, shownDeviceId()));
}

void DevicesViewModel::startOver()
{
    // Going through the setters sends a signal only for values that really change; startedOver at
    // the end comes in any case.
    setSearch(QString());
    setFilter(DeviceList::Filter::All);
    setTab(Tab::Overview);
    // A fresh dialog model: the form, the issued code and the platform start
    // over, and an answer still under way lands in the old one, which goes.
    if (m_registration) {
        // Deleted later, not at once: the old model stays valid until control returns to the event
        // loop, so bindings can move to the new one on registrationChanged.
        m_registration->deleteLater();
        m_registration = new RegistrationDialogModel(m_controller, this);
        Q_EMIT registrationChanged();
    }
    Q_EMIT startedOver();
}

void DevicesViewModel::setSearch(const QString &search)
{
    if (m_search == search)
        return;
    m_search = search;
    refreshList();
    Q_EMIT searchChanged();
}

void DevicesViewModel::setFilter(DeviceList::Filter filter)
{
    if (m_filter == filter || !isKnown(filter))
        return;
    m_filter = filter;
    refreshList();
    Q_EMIT filterChanged();
}

void DevicesViewModel::setTab(Tab tab)
{
    if (m_tab == tab || !isKnown(tab))
        return;
    m_tab = tab;
    Q_EMIT tabChanged();
}

// Read from the record found, so it can differ from Navigation's selected id when the first device
// is shown instead.
QString DevicesViewModel::shownDeviceId() const { return Records::id(m_shown); }

QString DevicesViewModel::shownName() const { return Records::str(m_shown, QLatin1StringView("name")); }

QString DevicesViewModel::shownPlatform() const
{
    return Records::str(m_shown, QLatin1StringView("platform"));
}

QString DevicesViewModel::shownStatus() const
{
    return Records::str(m_shown, QLatin1StringView("connection_status"));
}

QString DevicesViewModel::shownEyebrow() const
{
    const QString platform = Formatters::platformLabel(shownPlatform()).value_or(shownPlatform());
    return joined(platform, Records::str(m_shown, QLatin1StringView("architecture")));
}

QString DevicesViewModel::shownSystemLine() const
{
    const QString system = QStringLiteral("%1 %2")
                               .arg(Records::str(m_shown, QLatin1StringView("operating_system")),
                                    Records::str(m_shown, QLatin1StringView("operating_system_version")))
                               .trimmed();
    return joined(Records::str(m_shown, QLatin1StringView("hostname")), system);
}

void DevicesViewModel::select(const QString &deviceId)
{
    if (m_controller)
        m_controller->navigation()->select(deviceId);
}

CsvTable DevicesViewModel::csvTable() const
{
    return DeviceList::csvTable(m_controller ? m_controller->workspace()->devices() : DeviceIndex(),
                                m_visible->rows());
}

QCoro::QmlTask DevicesViewModel::exportCsv()
{
    // The table is built at the call, so a search or filter changed while the export is under way
    // does not alter it.
    return TableExport::saveFor(m_controller ? m_controller->tableExport() : nullptr, csvTable());
}
