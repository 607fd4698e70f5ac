/*
 * Connects the reports page to the workspace and the service actions. refresh() rebuilds counters,
 * device options and both row lists from the current workspace; the invokable methods check their
 * preconditions, start an action and hand QML a task with the outcome. Dialog calls run under the
 * form's busy flag, while downloads and switches mark their own row in m_pending, so several rows
 * can be under way at once. Callbacks hold guarded pointers because the page can be destroyed
 * while a call runs.
 */
#include "app/pages/reports/ReportsViewModel.h"
#include "app/pages/shared/DeviceChoices.h"

#include "app/core/QmlOutcome.h"
#include "app/core/ReportActions.h"
#include "app/core/RootController.h"
#include "monitoring/Formatters.h"
#include "service/Records.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

namespace {

// Gives a refusal the same shape as a service failure, so QML handles both alike. The text is
// taken by value because it has to live in the coroutine's own frame.
QCoro::Task<Result<void>> refused(QString text) { co_return Result<void>(Failure::other(text)); }

// Runs a dialog's call under the form's one busy flag; `succeeded` runs
// only while the page still exists.
QCoro::Task<Result<void>> underBusy(QPointer<ReportsViewModel> self, QCoro::Task<Result<void>> call,
                                    std::function<void()> succeeded)
{
    // QCoro tasks start when called, so the flag is already up when the invokable method returns
    // and a second dialog call is refused.
    self->form()->setBusy(true);
    Result<void> outcome = co_await std::move(call);
    // The page may have gone during the wait; the pointer is then null and only the outcome is
    // passed on.
    if (self) {
        // Lowered on failure too, so the user can try again with the values still in the form.
        self->form()->setBusy(false);
        if (outcome.ok())
            succeeded();
    }
    co_return outcome;
}

} // namespace

// Both models and the form are children of this object and are deleted with it.
ReportsViewModel::ReportsViewModel(QObject *parent)
    : PageViewModel(parent),
      m_reports(new KeyedRowModel({"recordId", "title", "fileName", "kindLabel", "kindTone", "rangeText",
                                   "generatedText", "failureText", "sizeText", "canDownload", "pending",
                                   "accessibleSummary", "accessibleTarget"},
                                  this)),
      m_schedules(new KeyedRowModel(
          {"recordId", "name", "detailText", "nextRunText", "isEnabled", "switchLabel", "pending"}, this)),
      m_form(new ReportForm(this)), m_clock([] { return QDateTime::currentMSecsSinceEpoch(); }),
      m_timezone([] { return ReportForm::systemTimezone(); })
{
    // The form has one signal for everything, so the index is announced on each form change, not
    // only when the device changes.
    connect(m_form, &ReportForm::changed, this, &ReportsViewModel::deviceIndexChanged);
}

QString ReportsViewModel::storedSizeText() const { return Formatters::formatFileSize(m_counts.storedBytes); }

int ReportsViewModel::deviceIndex() const
{
    return DeviceChoices::indexOf(m_deviceOptions, m_form->deviceId());
}

void ReportsViewModel::setDeviceIndex(int index)
{
    // Out-of-range positions are ignored. A real change reaches QML through the form's changed
    // signal.
    if (index >= 0 && index < m_deviceOptions.size())
        m_form->setDeviceId(DeviceChoices::valueAt(m_deviceOptions, index));
}

QCoro::QmlTask ReportsViewModel::generate()
{
    // Checked here as well as offered to QML, since the request itself is built without checks.
    if (!controller() || !m_form->canGenerate())
        return QmlOutcome::task(refused(u"Die Angaben sind unvollständig."_s));
    // The moment of sending is read once, so the period is exact.
    JsonBody request = m_form->reportRequest(m_clock());
    QCoro::Task<Result<void>> call = controller()->reports()->generate(std::move(request));
    QPointer<ReportForm> form(m_form);
    // Only a successful report empties the title; kind, device and period stay for the next one.
    std::function<void()> succeeded = [form] {
        if (form)
            form->clearTitle();
    };
    return QmlOutcome::task(
        underBusy(QPointer<ReportsViewModel>(this), std::move(call), std::move(succeeded)));
}

QCoro::QmlTask ReportsViewModel::createSchedule()
{
    if (!controller() || !m_form->canSchedule())
        return QmlOutcome::task(refused(u"Die Angaben sind unvollständig."_s));
    JsonBody request = m_form->scheduleRequest(m_timezone());
    QCoro::Task<Result<void>> call = controller()->reports()->createSchedule(std::move(request));
    // Nothing to reset: the schedule name stays in the form after success.
    std::function<void()> succeeded = [] {};
    return QmlOutcome::task(
        underBusy(QPointer<ReportsViewModel>(this), std::move(call), std::move(succeeded)));
}

QCoro::QmlTask ReportsViewModel::download(const QString &reportId, bool share)
{
    // The record is held by value, so it outlives the refresh that setPending() triggers below.
    const std::optional<QJsonObject> report = Records::findById(workspace()->reports, reportId);
    if (!controller() || !report)
        return QmlOutcome::task(refused(u"Der Bericht ist nicht mehr vorhanden."_s));
    if (Records::str(*report, "status"_L1) != "completed"_L1)
        return QmlOutcome::task(refused(u"Der Bericht ist noch nicht fertig."_s));
    // Reports and schedules share one set, so the prefix keeps a report "7" and a schedule "7"
    // apart.
    const QString key = u"report:"_s + reportId;
    if (m_pending.contains(key))
        return QmlOutcome::task(refused(u"Der Bericht wird bereits abgerufen."_s));
    // Marked before the call starts, so a second request for the same report is refused at once.
    setPending(key, true);
    QCoro::Task<Result<void>> call = controller()->reports()->download(*report, share);
    QPointer<ReportsViewModel> self(this);
    std::function<void()> done = [self, key] {
        if (self)
            self->setPending(key, false);
    };
    return QmlOutcome::task(QmlOutcome::settling(std::move(call), std::move(done)));
}

QCoro::QmlTask ReportsViewModel::toggleSchedule(const QString &scheduleId)
{
    const std::optional<QJsonObject> schedule = Records::findById(workspace()->reportSchedules, scheduleId);
    if (!controller() || !schedule)
        return QmlOutcome::task(refused(u"Der Zeitplan ist nicht mehr vorhanden."_s));
    const QString key = u"schedule:"_s + scheduleId;
    if (m_pending.contains(key))
        return QmlOutcome::task(refused(u"Der Zeitplan wird bereits umgeschaltet."_s));
    // The mark blocks a second toggle of this schedule but leaves the others free.
    setPending(key, true);
    QCoro::Task<Result<void>> call = controller()->reports()->toggleSchedule(*schedule);
    QPointer<ReportsViewModel> self(this);
    std::function<void()> done = [self, key] {
        if (self)
            self->setPending(key, false);
    };
    return QmlOutcome::task(QmlOutcome::settling(std::move(call), std::move(done)));
}

void ReportsViewModel::setPending(const QString &key, bool pending)
{
    if (pending)
        m_pending.insert(key);
    else
        m_pending.remove(key);
    // The rows carry the pending flag, so they are rebuilt whenever the set changes.
    refresh();
}

void ReportsViewModel::refresh()
{
    // Taken once, so counters, devices and rows of one refresh all come from the same workspace.
    const WorkspacePtr current = workspace();
    m_counts = ReportTexts::counts(current->reports, current->reportSchedules);
    emit countsChanged();

    // The options are replaced before the device id is corrected, because that correction makes
    // QML read deviceIndex, which searches this list. An equal list is not announced.
    const QVariantList devices = DeviceChoices::options(current->devices);
    if (devices != m_deviceOptions) {
        m_deviceOptions = devices;
        emit deviceOptionsChanged();
    }
    // A device that is gone (or of another organisation) falls back to the first.
    if (const QString kept = DeviceChoices::keptOrFirst(current->devices, m_form->deviceId());
        kept != m_form->deviceId())
        m_form->setDeviceId(kept);
    // Sent even when the id is unchanged: if a device above it disappears, the same id moves from
    // index 2 to 1.
    emit deviceIndexChanged();

    QList<QVariantMap> reports;
    for (const QJsonObject &report : Records::objects(current->reports)) {
        QVariantMap row = ReportTexts::reportRow(report);
        // The key must be built exactly as in download(), or the row never shows as pending.
        row.insert(u"pending"_s, m_pending.contains(u"report:"_s + Records::id(report)));
        reports.append(row);
    }
    m_reports->setRows(reports);

    QList<QVariantMap> schedules;
    for (const QJsonObject &schedule : Records::objects(current->reportSchedules)) {
        QVariantMap row = ReportTexts::scheduleRow(schedule);
        row.insert(u"pending"_s, m_pending.contains(u"schedule:"_s + Records::id(schedule)));
        schedules.append(row);
    }
    m_schedules->setRows(schedules);
}
