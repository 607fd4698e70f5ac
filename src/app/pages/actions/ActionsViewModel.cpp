/*
 * Drives the actions page: it lists the workspace's remote actions, sends new requests and
 * approves or cancels actions singly or as a selection. refresh() rebuilds counters, device
 * options and rows from the current workspace, and runs again when the filter or the set of
 * records under way changes. A new request passes from the form through sending(). Row buttons go
 * through rowCall() and selections through runSelected(), and both hand their work over together
 * with m_underWay, from which refresh() sets each row's pending flag.
 */
#include "app/pages/actions/ActionsViewModel.h"
#include "app/pages/shared/DeviceChoices.h"

#include "app/core/BulkActions.h"
#include "app/core/FollowSignal.h"
#include "app/core/KnownEnum.h"
#include "app/core/QmlOutcome.h"
#include "app/core/RemoteActions.h"
#include "app/core/RootController.h"
#include "app/core/ShellClock.h"
#include "app/core/WorkspaceStore.h"
#include "app/pages/actions/ActionBulk.h"
#include "monitoring/Formatters.h"
#include "service/Records.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

namespace {

// The arguments are taken by value or as plain pointers because a coroutine outlives the caller's
// statement, and a reference could dangle after the first suspension. actions is used only before
// co_await, so this function does not need it to survive the wait.
QCoro::Task<Result<void>> sending(QPointer<ActionsViewModel> self, RemoteActions *actions, JsonBody request)
{
    // QCoro tasks start at once, so the form is busy before submit() returns and a second click
    // fails canSubmit().
    self->form()->setBusy(true);
    QCoro::Task<Result<void>> call = actions->create(std::move(request));
    Result<void> outcome = co_await std::move(call);
    // The page may be gone; the controller's change to the Workspace stands.
    if (self) {
        // Busy ends on failure too, but the entries are then kept so that the user can try again.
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
      m_form(new ActionRequestForm(this)), m_selection(new RowSelection(this)),
      m_noRun(new BulkRun({}, {}, this))
{
    m_selection->setSource(m_rows, "id");
    // deviceIndex() is computed from the form's device id, so a change in the form may move it.
    connect(m_form, &ActionRequestForm::changed, this, &ActionsViewModel::deviceIndexChanged);
    // The followed objects belong to the controller, so a new controller means following anew, and
    // none means following nothing. bulkChanged() is emitted here as well because bulk() may now
    // return a different run.
    connect(this, &PageViewModel::controllerChanged, this, [this] {
        followSignal(m_underWay, controller() ? controller()->bulk()->actionsUnderWay() : nullptr,
                     &RecordsUnderWay::changed, this, [this] { refresh(); });
        followSignal(m_bulkActions, controller() ? controller()->bulk() : nullptr, &BulkActions::runsChanged,
                     this, [this] { emit bulkChanged(); });
        emit bulkChanged();
    });
}

// m_noRun gives callers an object to ask while there is no BulkActions to follow.
BulkRun *ActionsViewModel::bulk() const { return m_bulkActions ? m_bulkActions->actionsRun() : m_noRun; }

void ActionsViewModel::setFilter(ActionCatalogue::Filter filter)
{
    // QML can hand over any number as the enum, and passes() would treat an unlisted one like All.
    if (filter == m_filter || !isKnown(filter))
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
    // An index outside the options, such as -1 for no selection, leaves the form's device as it
    // is.
    if (index >= 0 && index < m_deviceOptions.size())
        m_form->setDeviceId(DeviceChoices::valueAt(m_deviceOptions, index));
}

QCoro::QmlTask ActionsViewModel::submit()
{
    // Checked here and not just in the view, because request() is meaningful only for a valid
    // form.
    if (!controller() || !m_form->canSubmit())
        return QmlOutcome::task(refusedCall(u"Die Angaben sind unvollständig."_s));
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
    // The id comes from a row that may be older than the workspace, so the record is looked up
    // again before anything is sent.
    const std::optional<QJsonObject> action = Records::findById(workspace()->remoteActions, actionId);
    if (!controller() || !m_underWay || !action)
        return QmlOutcome::task(refusedCall(u"Die Aktion ist nicht mehr vorhanden."_s));
    QPointer<RemoteActions> actions(controller()->remoteActions());
    const QJsonObject record = *action;
    // The lambda holds its own copy of the record and a guarded pointer, so it depends neither on
    // this workspace snapshot nor on RemoteActions still existing when it runs.
    return m_underWay->single(actionId, u"Die Aktion wird bereits bearbeitet."_s, [actions, record, kind] {
        if (!actions)
            return refusedBulkCall();
        return kind == RowCall::Approve ? actions->approve(record) : actions->cancel(record);
    });
}

namespace {

// The second value of each pair is a row key and must match what ActionCatalogue::row() or
// refresh() writes. The date column uses createdAtText, the formatted date and time, since the
// relative text on screen would lose its meaning in a saved file.
const QList<CsvColumn> &actionColumns()
{
    static const QList<CsvColumn> columns{{u"Aktion"_s, u"label"_s},
                                          {u"Parameter"_s, u"parametersText"_s},
                                          {u"Begründung"_s, u"reason"_s},
                                          {u"Gerät"_s, u"deviceName"_s},
                                          {u"Host"_s, u"deviceDetail"_s},
                                          {u"Risiko"_s, u"riskLabel"_s},
                                          {u"Status"_s, u"statusLabel"_s},
                                          {u"Fehlermeldung"_s, u"errorMessage"_s},
                                          {u"Angefordert"_s, u"createdAtText"_s}};
    return columns;
}

} // namespace

CsvTable ActionsViewModel::csvTable() const
{
    // m_rows holds only what passed the filter, so the export follows the filter as well.
    return csvTableOf(u"aktionen.csv"_s, actionColumns(), m_rows->rows());
}

CsvTable ActionsViewModel::selectedCsvTable() const
{
    return csvTableOf(u"aktionen-auswahl.csv"_s, actionColumns(), m_selection->checkedRows());
}

QCoro::QmlTask ActionsViewModel::exportSelectedCsv()
{
    return TableExport::saveFor(controller() ? controller()->tableExport() : nullptr, selectedCsvTable());
}

bool ActionsViewModel::approveSelected() { return runSelected(RowCall::Approve); }
bool ActionsViewModel::cancelSelected() { return runSelected(RowCall::Cancel); }

bool ActionsViewModel::runSelected(RowCall kind)
{
    // Returns false without starting anything when a run is still going or nothing is selected.
    if (!controller() || bulk()->running() || m_selection->count() == 0)
        return false;
    // One snapshot, one time and one user serve the whole loop, so the selected rows are all
    // judged by the same state.
    const WorkspacePtr current = workspace();
    const qint64 now = nowMs();
    const QString userId = controller()->workspace()->userId();
    const ActionBulk::Call call
        = kind == RowCall::Approve ? ActionBulk::Call::Approve : ActionBulk::Call::Cancel;
    // The jobs run after this method has returned, when the controller may be gone; the guarded
    // pointers let the lambdas notice that.
    QPointer<RemoteActions> actions(controller()->bulk()->remoteActions());
    QPointer<RootController> root(controller());
    QList<BulkJob> jobs;
    QList<BulkSkip> skipped;
    for (const QVariantMap &row : m_selection->checkedRows()) {
        const QString id = row.value(u"id"_s).toString();
        const std::optional<QJsonObject> action = Records::findById(current->remoteActions, id);
        // A row whose action has left the workspace becomes neither a job nor a reported skip.
        if (!action)
            continue;
        const QString label
            = row.value(u"label"_s).toString() + u" · "_s + row.value(u"deviceName"_s).toString();
        if (const QString reason = ActionBulk::skipReason(*action, call, userId, now); !reason.isEmpty()) {
            skipped.append({id, label, reason});
            continue;
        }
        const QJsonObject record = *action;
        std::function<QCoro::Task<Result<void>>()> send = [actions, record, kind] {
            if (!actions)
                return refusedBulkCall();
            return kind == RowCall::Approve ? actions->approve(record) : actions->cancel(record);
        };
        // Judges the action again with the workspace, user and clock of the moment it is asked:
        // one that was queued at the start but has expired since yields a reason. An empty text
        // means no objection. Without a controller it is empty too, and send then checks its own
        // pointer. The inner now is a workspace and hides the outer time of that name.
        std::function<QString()> skipNow = [root, id, call] {
            const WorkspacePtr now = root ? root->workspace()->current() : nullptr;
            if (!now)
                return QString();
            const std::optional<QJsonObject> held = Records::findById(now->remoteActions, id);
            return held
                ? ActionBulk::skipReason(*held, call, root->workspace()->userId(), root->clock()->now())
                : noLongerListedReason();
        };
        jobs.append({id, label, kind == RowCall::Approve ? u"Freigegeben"_s : u"Abgebrochen"_s, u"done"_s,
                     std::move(send), std::move(skipNow)});
    }
    // Called even when no job is left, so a selection that consists only of skipped actions still
    // reaches the run with its reasons.
    return bulk()->start(std::move(jobs), std::move(skipped), controller()->bulk()->toasts(), m_underWay);
}

QCoro::QmlTask ActionsViewModel::exportCsv()
{
    return TableExport::saveFor(controller() ? controller()->tableExport() : nullptr, csvTable());
}

void ActionsViewModel::refresh()
{
    const WorkspacePtr current = workspace();
    const qint64 now = nowMs();

    // Counts the whole workspace, not the filtered rows, so changing the filter leaves the numbers
    // alone.
    m_counters = ActionCatalogue::counters(current->remoteActions, now);
    emit countsChanged();

    const QVariantList devices = DeviceChoices::options(current->devices);
    // Comparing first avoids resetting the view's device list on each refresh when the devices are
    // the same.
    if (devices != m_deviceOptions) {
        m_deviceOptions = devices;
        emit deviceOptionsChanged();
    }
    // A device that is gone (or of another organisation) falls back to the first.
    if (const QString kept = DeviceChoices::keptOrFirst(current->devices, m_form->deviceId());
        kept != m_form->deviceId())
        m_form->setDeviceId(kept);
    // Emitted even if the device id stayed, because the same device may now sit at another
    // position in the options.
    emit deviceIndexChanged();

    const QString userId = controller() ? controller()->workspace()->userId() : QString();
    QList<QVariantMap> rows;
    for (const QJsonObject &action : Records::objects(current->remoteActions)) {
        // Filters by the status at this moment: a queued action past its expiry moves from Active
        // to Completed though its record still says queued.
        if (!ActionCatalogue::passes(ActionCatalogue::statusAt(action, now), m_filter))
            continue;
        QVariantMap row = ActionCatalogue::row(action, devicesById(), userId, now);
        // The flag is a copy taken now; it stays current because a change in m_underWay triggers
        // refresh() again.
        row.insert(u"pending"_s, m_underWay && m_underWay->contains(Records::id(action)));
        row.insert(u"createdAtText"_s, Formatters::formatDateTime(Records::str(action, "created_at"_L1)));
        rows.append(row);
    }
    m_rows->setRows(rows);
}
