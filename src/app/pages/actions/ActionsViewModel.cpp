#include "app/pages/actions/ActionsViewModel.h"
#include "app/pages/shared/DeviceChoices.h"

#include "app/core/QmlOutcome.h"
#include "app/core/RemoteActions.h"
#include "app/core/RootController.h"
#include "app/core/WorkspaceStore.h"
#include "monitoring/Formatters.h"
#include "service/Records.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

namespace {

QCoro::Task<Result<void>> refused(QString text) { co_return Result<void>(Failure::other(text)); }

QCoro::Task<Result<void>> sending(QPointer<ActionsViewModel> self, RemoteActions *actions, JsonBody request)
{
    self->form()->setBusy(true);
    QCoro::Task<Result<void>> call = actions->create(std::move(request));
    Result<void> outcome = co_await std::move(call);
    // The page may be gone; the controller's change to the Workspace stands.
    if (self) {
        self->form()->setBusy(false);
        if (outcome.ok())
            self->form()->clearAfterSuccess();
    }
    co_return outcome;
}

} // namespace

ActionsViewModel::ActionsViewModel(QObject *parent)
    : PageViewModel(parent),
      m_rows(new KeyedRowModel({"recordId", "label", "parametersText", "reason", "deviceName", "deviceDetail",
                                "riskLabel", "riskTone", "statusLabel", "statusTone", "errorMessage",
                                "createdText", "canApprove", "approveEnabled", "approveTooltip", "canCancel",
                                "pending", "accessibleSummary", "accessibleTarget"},
                               this)),
      m_form(new ActionRequestForm(this))
{
    connect(m_form, &ActionRequestForm::changed, this, &ActionsViewModel::deviceIndexChanged);
}

void ActionsViewModel::setFilter(const QString &filter)
{
    if (filter == m_filter)
        return;
    m_filter = filter;
    emit filterChanged();
    refresh();
}

int ActionsViewModel::deviceIndex() const
{
    return DeviceChoices::indexOf(m_deviceOptions, m_form->deviceId());
}

void ActionsViewModel::setDeviceIndex(int index)
{
    if (index >= 0 && index < m_deviceOptions.size())
        m_form->setDeviceId(DeviceChoices::valueAt(m_deviceOptions, index));
}

QCoro::QmlTask ActionsViewModel::submit()
{
    if (!controller() || !m_form->canSubmit())
        return QmlOutcome::task(refused(u"Die Angaben sind unvollständig."_s));
    return QmlOutcome::task(
        sending(QPointer<ActionsViewModel>(this), controller()->remoteActions(), m_form->request()));
}

QCoro::QmlTask ActionsViewModel::approve(const QString &actionId)
{
    return rowCall(actionId, RowCall::Approve);
}
QCoro::QmlTask ActionsViewModel::cancel(const QString &actionId)
{
    return rowCall(actionId, RowCall::Cancel);
}

QCoro::QmlTask ActionsViewModel::rowCall(const QString &actionId, RowCall kind)
{
    const std::optional<QJsonObject> action = Records::findById(workspace()->remoteActions, actionId);
    if (!controller() || !action)
        return QmlOutcome::task(refused(u"Die Aktion ist nicht mehr vorhanden."_s));
    if (m_pending.contains(actionId))
        return QmlOutcome::task(refused(u"Die Aktion wird bereits bearbeitet."_s));
    setPending(actionId, true);
    RemoteActions *actions = controller()->remoteActions();
    QCoro::Task<Result<void>> call
        = kind == RowCall::Approve ? actions->approve(*action) : actions->cancel(*action);
    QPointer<ActionsViewModel> self(this);
    std::function<void()> done = [self, actionId] {
        if (self)
            self->setPending(actionId, false);
    };
    return QmlOutcome::task(QmlOutcome::settling(std::move(call), std::move(done)));
}

CsvTable ActionsViewModel::csvTable() const
{
    return csvTableOf(u"aktionen.csv"_s,
                      {{u"Aktion"_s, u"label"_s},
                       {u"Parameter"_s, u"parametersText"_s},
                       {u"Begründung"_s, u"reason"_s},
                       {u"Gerät"_s, u"deviceName"_s},
                       {u"Host"_s, u"deviceDetail"_s},
                       {u"Risiko"_s, u"riskLabel"_s},
                       {u"Status"_s, u"statusLabel"_s},
                       {u"Fehlermeldung"_s, u"errorMessage"_s},
                       {u"Angefordert"_s, u"createdAtText"_s}},
                      m_rows->rows());
}

QCoro::QmlTask ActionsViewModel::exportCsv()
{
    return TableExport::saveFor(controller() ? controller()->tableExport() : nullptr, csvTable());
}

void ActionsViewModel::setPending(const QString &id, bool pending)
{
    if (pending)
        m_pending.insert(id);
    else
        m_pending.remove(id);
    refresh();
}

void ActionsViewModel::refresh()
{
    const WorkspacePtr current = workspace();
    const qint64 now = nowMs();

    m_counters = ActionCatalogue::counters(current->remoteActions, now);
    emit countsChanged();

    const QVariantList devices = DeviceChoices::options(current->devices);
    if (devices != m_deviceOptions) {
        m_deviceOptions = devices;
        emit deviceOptionsChanged();
    }
    // A device that is gone (or of another organisation) falls back to the first.
    if (const QString kept = DeviceChoices::keptOrFirst(current->devices, m_form->deviceId());
        kept != m_form->deviceId())
        m_form->setDeviceId(kept);
    emit deviceIndexChanged();

    const QString userId = controller() ? controller()->workspace()->userId() : QString();
    QList<QVariantMap> rows;
    for (const QJsonObject &action : Records::objects(current->remoteActions)) {
        if (!ActionCatalogue::passes(ActionCatalogue::statusAt(action, now), m_filter))
            continue;
        QVariantMap row = ActionCatalogue::row(action, devicesById(), userId, now);
        row.insert(u"pending"_s, m_pending.contains(Records::id(action)));
        row.insert(u"createdAtText"_s, Formatters::formatDateTime(Records::str(action, "created_at"_L1)));
        rows.append(row);
    }
    m_rows->setRows(rows);
}
