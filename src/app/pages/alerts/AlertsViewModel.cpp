#include "app/pages/alerts/AlertsViewModel.h"
#include "app/pages/shared/DeviceChoices.h"

#include "app/core/AlertActions.h"
#include "app/core/AlertFilter.h"
#include "app/core/BulkActions.h"
#include "app/core/FollowSignal.h"
#include "app/core/KnownEnum.h"
#include "app/core/QmlOutcome.h"
#include "app/core/RootController.h"
#include "app/core/WorkspaceStore.h"
#include "app/pages/alerts/AlertBulk.h"
#include "monitoring/Formatters.h"
#include "service/Records.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

namespace {

// Same order as severityOptions(), since the index chosen there is looked up here. The empty first
// entry means no narrowing.
const QStringList Severities{QString(), u"critical"_s, u"warning"_s, u"info"_s};

} // namespace

AlertsViewModel::AlertsViewModel(QObject *parent)
    : PageViewModel(parent),
      m_rows(
          new KeyedRowModel({"recordId", "severity", "severityLabel", "severityTone", "statusTone", "title",
                             "valueLine", "deviceName", "platform", "status", "statusLabel", "lastText",
                             "canAcknowledge", "pending", "accessibleSummary", "accessibleTarget"},
                            "rowKey", this)),
      m_selection(new RowSelection(this)), m_noRun(new BulkRun({}, {}, this))
{
    m_selection->setSource(m_rows, "rowKey");
    connect(this, &PageViewModel::controllerChanged, this, [this] {
        if (m_filter)
            disconnect(m_filter, nullptr, this, nullptr);
        m_filter = filter();
        if (m_filter) {
            connect(m_filter, &AlertFilter::changed, this, [this] {
                refresh();
                emit narrowingChanged();
            });
        }
        emit narrowingChanged();
        followSignal(m_underWay, controller() ? controller()->bulk()->alertsUnderWay() : nullptr,
                     &RecordsUnderWay::changed, this, [this] { refresh(); });
        followSignal(m_bulkActions, controller() ? controller()->bulk() : nullptr, &BulkActions::runsChanged,
                     this, [this] { emit bulkChanged(); });
        emit bulkChanged();
    });
}

BulkRun *AlertsViewModel::bulk() const { return m_bulkActions ? m_bulkActions->alertsRun() : m_noRun; }

AlertFilter *AlertsViewModel::filter() const { return controller() ? controller()->alertFilter() : nullptr; }

void AlertsViewModel::setStateFilter(AlertRules::StateFilter stateFilter)
{
    if (stateFilter == m_stateFilter || !isKnown(stateFilter))
        return;
    m_stateFilter = stateFilter;
    emit stateFilterChanged();
    refresh();
}

QVariantList AlertsViewModel::severityOptions() const
{
    return {QVariantMap{{u"value"_s, QString()}, {u"label"_s, u"Alle Schweregrade"_s}},
            QVariantMap{{u"value"_s, u"critical"_s}, {u"label"_s, u"Kritisch"_s}},
            QVariantMap{{u"value"_s, u"warning"_s}, {u"label"_s, u"Warnung"_s}},
            QVariantMap{{u"value"_s, u"info"_s}, {u"label"_s, u"Hinweis"_s}}};
}

int AlertsViewModel::severityIndex() const
{
    return m_filter ? int(Severities.indexOf(m_filter->severity())) : 0;
}

void AlertsViewModel::setSeverityIndex(int index)
{
    if (m_filter && index >= 0 && index < Severities.size())
        m_filter->setSeverity(Severities.at(index));
}

int AlertsViewModel::deviceIndex() const
{
    return m_filter ? DeviceChoices::indexOf(m_deviceOptions, m_filter->deviceId(), 0) : 0;
}

void AlertsViewModel::setDeviceIndex(int index)
{
    if (m_filter && index >= 0 && index < m_deviceOptions.size())
        m_filter->setDeviceId(DeviceChoices::valueAt(m_deviceOptions, index));
}

bool AlertsViewModel::narrowed() const { return m_filter && m_filter->active(); }

void AlertsViewModel::setDetailId(const QString &id)
{
    if (id == m_detailId)
        return;
    m_detailId = id;
    refresh();
    // Sent even if refresh() has just done so: detailId notifies through this signal too, and it
    // can change while the detail map stays equal, such as from one unknown id to another.
    emit detailChanged();
}

QCoro::QmlTask AlertsViewModel::acknowledge(const QString &rowKey)
{
    const QJsonArray &alerts = workspace()->alerts;
    const qsizetype index = AlertRules::rowKeys(alerts).indexOf(rowKey);
    if (!controller() || !m_underWay || index < 0 || !alerts.at(index).isObject())
        return QmlOutcome::task(refusedCall(u"Das Ereignis ist nicht mehr vorhanden."_s));
    QPointer<AlertActions> actions(controller()->alerts());
    const QJsonObject alert = alerts.at(index).toObject();
    const int occurrence = AlertRules::occurrenceOf(alerts, index);
    // The Workspace change applies also when the page has gone meanwhile.
    return m_underWay->single(
        rowKey, u"Das Ereignis wird bereits bearbeitet."_s, [actions, alert, occurrence] {
            return actions ? actions->acknowledge(alert, occurrence) : refusedBulkCall();
        });
}

namespace {

const QList<CsvColumn> &alertColumns()
{
    static const QList<CsvColumn> columns{
        {u"Priorität"_s, u"severityLabel"_s}, {u"Ereignis"_s, u"title"_s},
        {u"Messwert"_s, u"valueLine"_s},      {u"Gerät"_s, u"deviceName"_s},
        {u"Status"_s, u"statusLabel"_s},      {u"Zuletzt ausgelöst"_s, u"lastAtText"_s}};
    return columns;
}

} // namespace

CsvTable AlertsViewModel::csvTable() const
{
    return csvTableOf(u"ereignisse.csv"_s, alertColumns(), m_rows->rows());
}

CsvTable AlertsViewModel::selectedCsvTable() const
{
    return csvTableOf(u"ereignisse-auswahl.csv"_s, alertColumns(), m_selection->checkedRows());
}

QCoro::QmlTask AlertsViewModel::exportSelectedCsv()
{
    return TableExport::saveFor(controller() ? controller()->tableExport() : nullptr, selectedCsvTable());
}

bool AlertsViewModel::acknowledgeSelected()
{
    if (!controller() || bulk()->running() || m_selection->count() == 0)
        return false;
    const WorkspacePtr current = workspace();
    const QStringList keys = AlertRules::rowKeys(current->alerts);
    QPointer<AlertActions> actions(controller()->bulk()->alerts());
    QPointer<WorkspaceStore> store(controller()->workspace());
    QList<BulkJob> jobs;
    QList<BulkSkip> skipped;
    for (const QVariantMap &row : m_selection->checkedRows()) {
        const QString key = row.value(u"rowKey"_s).toString();
        const qsizetype index = keys.indexOf(key);
        if (index < 0 || !current->alerts.at(index).isObject())
            continue;
        const QJsonObject alert = current->alerts.at(index).toObject();
        const QString label
            = row.value(u"title"_s).toString() + u" · "_s + row.value(u"deviceName"_s).toString();
        if (const QString reason = AlertBulk::skipReason(alert); !reason.isEmpty()) {
            skipped.append({key, label, reason});
            continue;
        }
        const int occurrence = AlertRules::occurrenceOf(current->alerts, index);
        jobs.append({key, label, u"Bestätigt"_s, u"done"_s,
                     [actions, alert, occurrence] {
                         if (!actions)
                             return refusedBulkCall();
                         return actions->acknowledge(alert, occurrence);
                     },
                     [store, key] {
                         const WorkspacePtr now = store ? store->current() : nullptr;
                         if (!now)
                             return QString();
                         const qsizetype at = AlertRules::rowKeys(now->alerts).indexOf(key);
                         return at < 0 ? noLongerListedReason()
                                       : AlertBulk::skipReason(now->alerts.at(at).toObject());
                     }});
    }
    return bulk()->start(std::move(jobs), std::move(skipped), controller()->bulk()->toasts(), m_underWay);
}

QCoro::QmlTask AlertsViewModel::exportCsv()
{
    return TableExport::saveFor(controller() ? controller()->tableExport() : nullptr, csvTable());
}

void AlertsViewModel::refresh()
{
    const WorkspacePtr current = workspace();
    const qint64 now = nowMs();

    m_counts = AlertRules::counts(current->alerts);
    emit countsChanged();

    // A poll of the alerts leaves the device list (shared, so the comparison
    // is at once): the options stay as they are.
    if (m_deviceOptions.isEmpty() || current->devices != m_optionsFrom) {
        m_optionsFrom = current->devices;
        const QVariantList devices = DeviceChoices::options(current->devices, true, u"Alle Geräte"_s);
        if (devices != m_deviceOptions) {
            m_deviceOptions = devices;
            emit deviceOptionsChanged();
            emit narrowingChanged();
        }
    }

    const QString severity = m_filter ? m_filter->severity() : QString();
    const QString deviceId = m_filter ? m_filter->deviceId() : QString();
    const QStringList keys = AlertRules::rowKeys(current->alerts);
    QList<QVariantMap> rows;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        if (!current->alerts.at(i).isObject())
            continue;
        const QJsonObject alert = current->alerts.at(i).toObject();
        if (!AlertRules::passesState(alert, m_stateFilter)
            || !AlertRules::passesNarrowing(alert, severity, deviceId))
            continue;
        QVariantMap row = AlertRules::row(alert, devicesById(), now);
        row.insert(u"rowKey"_s, keys.at(i));
        row.insert(u"pending"_s, isUnderWay(keys.at(i)));
        row.insert(u"lastAtText"_s, Formatters::formatDateTime(Records::str(alert, "last_triggered_at"_L1)));
        rows.append(row);
    }
    m_rows->setRows(rows);

    const qsizetype shown = keys.indexOf(m_detailId);
    QVariantMap detail;
    if (shown >= 0 && current->alerts.at(shown).isObject()) {
        detail = AlertRules::detail(current->alerts.at(shown).toObject(), devicesById(), now);
        detail.insert(u"pending"_s, isUnderWay(m_detailId));
    }
    if (detail != m_detail) {
        m_detail = detail;
        emit detailChanged();
    }
}
