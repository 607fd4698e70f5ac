#include "app/core/ReportActions.h"

#include "app/core/LiveUpdates.h"
#include "app/core/RecordEdits.h"
#include "demo/DemoBuilders.h"
#include "demo/DemoRecordEdits.h"
#include "demo/DemoReportDocument.h"
#include "platform/ReportExport.h"
#include "service/Records.h"

using namespace ActionChanges;

ReportActions::ReportActions(const ActionContext &context, QObject *parent) : ActionGroup(context, parent) { }

QCoro::Task<Result<void>> ReportActions::generate(JsonBody request)
{
    if (!workspace())
        co_return {};
    const QString organization = organizationId();
    QPointer<ActionGroup> self(this);
    QCoro::Task<Result<QJsonObject>> answerTask = obtain<QJsonObject>(
        self, organization, Touched::list(organization, WorkspaceLoader::ChangedList::Reports),
        [=](ApiClient &client) { return client.createReport(organization, request); },
        [=] { return Demo::buildReport(organization, request.toObject()); });
    const Result<QJsonObject> answer = co_await std::move(answerTask);
    if (!self || !answer)
        co_return withoutValue(answer);
    const QJsonObject report = answer.value();
    const RecordChange put = prepending(&Workspace::reports);
    const Change change = [put, report](const Workspace &current) { return put(current, report); };
    // A failed report is listed as the service keeps it, but it is a failure
    // for the dialog that asked for it.
    if (Records::str(report, QLatin1StringView("status")) == QLatin1StringView("failed")) {
        m_context.store.applyFor(organization, change);
        const Failure failure = Failure::other(generatedToast(report));
        m_context.toasts.showError(failure);
        co_return failure;
    }
    confirm(organization, change, generatedToast(report));
    // Generated later by the service: its end is worth a notification.
    m_context.live.follow(FollowedRecords::Kind::Report, organization, report);
    co_return {};
}

// The service may answer before the PDF exists, or with a failed report.
QString ReportActions::generatedToast(const QJsonObject &report)
{
    const QString status = Records::str(report, QLatin1StringView("status"));
    if (status == QLatin1StringView("queued") || status == QLatin1StringView("generating"))
        return tr("Bericht wird erzeugt.");
    if (status == QLatin1StringView("failed")) {
        // Trimmed so that a blank reason counts as none: "  Timeout " ends the sentence with ":
        // Timeout", while "   " gives the sentence without a reason.
        const QString reason = Records::str(report, QLatin1StringView("failure_message")).trimmed();
        return reason.isEmpty() ? tr("Der Bericht konnte nicht erzeugt werden.")
                                : tr("Der Bericht konnte nicht erzeugt werden: %1").arg(reason);
    }
    // Any status not named above ends here, an empty or unknown one included, so a new unfinished
    // status needs its own branch.
    return tr("Bericht wurde erzeugt und gespeichert.");
}

QCoro::Task<Result<void>> ReportActions::download(QJsonObject report, bool share)
{
    if (!workspace())
        co_return {};
    const QString organization = organizationId();
    QPointer<ActionGroup> self(this);
    const QString reportId = Records::id(report);
    const QString title = Records::str(report, QLatin1StringView("title"));
    QCoro::Task<Result<QByteArray>> fileTask = obtain<QByteArray>(
        self, organization, std::nullopt,
        [=](ApiClient &client) { return client.downloadReport(organization, reportId); },
        [=] { return Demo::demoReportDocument(title); });
    const Result<QByteArray> file = co_await std::move(fileTask);
    if (!self || !file)
        co_return withoutValue(file);
    const QByteArray bytes = file.value();
    const QString fileName = Records::str(report, QLatin1StringView("file_name"));
    ReportExport &exporter = m_context.reportExport;
    QCoro::Task<Result<ReportExport::Outcome>> exportTask
        = share ? exporter.shareOrSaveReportPdf(fileName, bytes) : exporter.saveReportPdf(fileName, bytes);
    const Result<ReportExport::Outcome> outcome = co_await std::move(exportTask);
    if (!self)
        co_return withoutValue(outcome);
    if (!outcome) {
        m_context.toasts.showError(outcome.failure());
        co_return outcome.failure();
    }
    // A cancelled save dialog shows nothing.
    if (outcome.value() == ReportExport::Outcome::Shared)
        m_context.toasts.show(tr("Systemfreigabe wurde geöffnet."));
    else if (outcome.value() == ReportExport::Outcome::Saved)
        m_context.toasts.show(tr("Bericht wurde lokal gespeichert."));
    co_return {};
}

QCoro::Task<Result<void>> ReportActions::createSchedule(JsonBody request)
{
    if (!workspace())
        co_return {};
    const QString organization = organizationId();
    const QString userId = m_context.store.userId();
    QCoro::Task<Result<void>> task = recordAction(
        organization, Touched::list(organization, WorkspaceLoader::ChangedList::ReportSchedules),
        [=](ApiClient &client) { return client.createReportSchedule(organization, request); },
        [=] { return Demo::buildReportSchedule(organization, userId, request.toObject()); },
        [](const Workspace &current, const QJsonObject &record) {
            // New schedules go to the end of their list.
            Workspace next = current;
            next.reportSchedules = RecordEdits::appended(current.reportSchedules, record);
            return next;
        },
        fixedToast(tr("Berichtszeitplan wurde gespeichert.")));
    co_return co_await std::move(task);
}

QCoro::Task<Result<void>> ReportActions::toggleSchedule(QJsonObject schedule)
{
    if (!workspace())
        co_return {};
    const QString organization = organizationId();
    const bool enable = !Records::boolean(schedule, QLatin1StringView("is_enabled"));
    QCoro::Task<Result<void>> task = recordAction(
        organization, Touched::list(organization, WorkspaceLoader::ChangedList::ReportSchedules),
        [=](ApiClient &client) {
            return client.updateReportSchedule(organization, Records::id(schedule),
                                               JsonBody{{QStringLiteral("is_enabled"), enable}});
        },
        [=] { return Demo::toggledSchedule(schedule, now()); }, replacingRecord(&Workspace::reportSchedules),
        [](const QJsonObject &record) {
            return Records::boolean(record, QLatin1StringView("is_enabled"))
                ? tr("Zeitplan wurde aktiviert.")
                : tr("Zeitplan wurde deaktiviert.");
        });
    co_return co_await std::move(task);
}
