#include "app/pages/devices/DeviceBulkRequest.h"

#include "app/core/BulkActions.h"
#include "app/core/RemoteActions.h"
#include "app/core/RootController.h"
#include "app/core/WorkspaceStore.h"
#include "app/pages/devices/DeviceList.h"
#include "service/Records.h"

using namespace Qt::StringLiterals;

DeviceBulkRequest::DeviceBulkRequest(QObject *parent)
    : QObject(parent), m_selection(new RowSelection(this)), m_form(new ActionRequestForm(this)),
      m_run(new BulkRun(u"Gerät"_s, u"Geräte"_s, this))
{
    connect(m_selection, &RowSelection::changed, this, &DeviceBulkRequest::followSelection);
    // The entries stay until every device has its action: after a failure
    // (or a lost answer, or the session's end) they are there to retry or
    // change.
    connect(m_run, &BulkRun::finished, this, [this] {
        if (m_run->allSucceeded())
            m_form->clearAfterSuccess();
    });
}

void DeviceBulkRequest::setController(RootController *controller)
{
    if (m_controller == controller)
        return;
    m_controller = controller;
    emit controllerChanged();
}

void DeviceBulkRequest::followSelection()
{
    // The form checks its rules against the first target; the count keeps
    // device-specific parameters to a single device.
    const QStringList keys = m_selection->keys();
    m_form->setDeviceId(keys.value(0));
    m_form->setDeviceCount(qMax(1, int(keys.size())));
    emit targetsChanged();
}

QString DeviceBulkRequest::targetsText() const
{
    const QList<QVariantMap> rows = m_selection->checkedRows();
    QStringList names;
    for (const QVariantMap &row : rows.mid(0, NamedTargets))
        names.append(row.value(u"name"_s).toString());
    QString text
        = (rows.size() == 1 ? u"1 Gerät: "_s : u"%1 Geräte: "_s.arg(rows.size())) + names.join(u", "_s);
    if (rows.size() > NamedTargets)
        text += u" und %1 weitere"_s.arg(rows.size() - NamedTargets);
    return text;
}

JsonBody DeviceBulkRequest::requestFor(const QString &deviceId) const
{
    JsonBody body = m_form->request();
    body.set(u"device_id"_s, deviceId);
    return body;
}

bool DeviceBulkRequest::submit()
{
    if (!m_controller || m_run->running() || m_selection->count() == 0 || !m_form->canSubmit())
        return false;
    QPointer<RemoteActions> actions(m_controller->bulk()->remoteActions());
    const bool approval = m_form->needsApproval();
    QList<BulkJob> jobs;
    for (const QVariantMap &row : m_selection->checkedRows()) {
        const QString deviceId = row.value(u"id"_s).toString();
        const JsonBody request = requestFor(deviceId);
        std::function<QCoro::Task<Result<void>>()> send = [actions, request] {
            if (!actions)
                return refusedBulkCall();
            return actions->create(request);
        };
        // A request that failed created nothing: a retry always sends it.
        jobs.append({deviceId,
                     row.value(u"name"_s).toString(),
                     approval ? u"Angefordert, wartet auf Freigabe"_s : u"Eingeplant"_s,
                     approval ? u"approval"_s : u"done"_s,
                     std::move(send),
                     {}});
    }
    return m_run->start(std::move(jobs), {}, m_controller->bulk()->toasts());
}

CsvTable DeviceBulkRequest::selectedCsvTable() const
{
    static const DeviceIndex none;
    CsvTable table = DeviceList::csvTable(m_controller ? m_controller->workspace()->devices() : none,
                                          m_selection->checkedRows());
    table.fileName = u"geraete-auswahl.csv"_s;
    return table;
}

QCoro::QmlTask DeviceBulkRequest::exportSelectedCsv()
{
    return TableExport::saveFor(m_controller ? m_controller->tableExport() : nullptr, selectedCsvTable());
}
