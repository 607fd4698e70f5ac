/*
 * Serves an organisation's reports and report schedules as JSON over HTTP, and finished reports as
 * PDF downloads. Handlers check the request first and return an error envelope with a German
 * message before they change anything; after that they edit the lists in c.org directly. Schedules
 * are checked by scheduleProblem, built as a JSON object and then passed to nextRun, which reads
 * its settings back out of that object. A report counts as downloadable only when its status is
 * completed and its id has an entry in reportFiles, so both must agree.
 */
#include "ListOrder.h"
#include "RecordBuilders.h"
#include "Router.h"
#include "TimeText.h"
#include "Validation.h"

#include <QJsonArray>
#include <QTimeZone>

namespace {

// Shared by createReport and scheduleProblem. A kind added here gets the general title from
// defaultTitle and needs no device unless those places are extended too.
const QStringList kKinds{QStringLiteral("device"), QStringLiteral("time_range"), QStringLiteral("events")};
// nextRun has branches only for weekly and monthly, so any other value accepted here would be run
// daily.
const QStringList kFrequencies{QStringLiteral("daily"), QStringLiteral("weekly"), QStringLiteral("monthly")};

// Used when the request has no title or a blank one. The device pointer may be null, which leaves
// the name empty, but createReport has already rejected a device report without a device by then.
QString defaultTitle(const QString &kind, const QJsonObject *device)
{
    if (kind == QLatin1String("device"))
        return QStringLiteral("Gerätebericht ")
            + (device ? device->value(QLatin1String("name")).toString() : QString());
    if (kind == QLatin1String("events"))
        return QStringLiteral("Ereignisübersicht");
    return QStringLiteral("Systembericht");
}

// The next run after now at run_hour:run_minute in the schedule's zone.
qint64 nextRun(const QJsonObject &s, qint64 nowMs)
{
    QTimeZone zone(s.value(QLatin1String("timezone")).toString().toUtf8());
    // An unknown zone name falls back to UTC for the calculation, while the schedule keeps the
    // name it was given.
    if (!zone.isValid())
        zone = QTimeZone::utc();
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(nowMs, zone);
    const QTime at(s.value(QLatin1String("run_hour")).toInt(), s.value(QLatin1String("run_minute")).toInt());
    const QString frequency = s.value(QLatin1String("frequency")).toString();
    // Tries one calendar day after another, starting with today, and takes the first that fits the
    // rhythm and lies after now. Monthly runs are at most 31 days apart, so 62 days are enough to
    // reach the next one even when today's run time has passed.
    for (int offset = 0; offset <= 62; ++offset) {
        const QDate date = now.date().addDays(offset);
        if (frequency == QLatin1String("weekly")) {
            const int weekday = s.value(QLatin1String("weekday")).toInt();
            // Qt counts Monday as 1 to Sunday as 7, so a stored 0 is read as Sunday as well; 0 and
            // 7 mean the same day.
            if (date.dayOfWeek() != (weekday == 0 ? 7 : weekday))
                continue;
        } else if (frequency == QLatin1String("monthly")) {
            // Short months run on their last day instead of being skipped: with day_of_month 31,
            // April compares against min(31, 30) = 30 and February against 28 or 29.
            if (date.day() != std::min(s.value(QLatin1String("day_of_month")).toInt(), date.daysInMonth()))
                continue;
        }
        const QDateTime candidate(date, at, zone);
        // Strictly later, so a schedule worked out exactly at its run time moves on to the next
        // matching day rather than being due again at once.
        if (candidate.toMSecsSinceEpoch() > nowMs)
            return candidate.toMSecsSinceEpoch();
    }
    // Reached only if no day matched, for example with a weekday outside 0 to 7; the caller still
    // gets a time in the future.
    return nowMs + TimeText::day;
}

ApiResponse listReports(Context &c)
{
    const auto limit = Validation::limit(c.request.queryValue(QStringLiteral("limit")), 100, 500);
    if (!limit)
        return Envelope::validation(QStringLiteral("Der Wert für limit ist ungültig."));
    return Envelope::ok(newestFirst(c.org->reports, "created_at", *limit));
}

ApiResponse createReport(Context &c)
{
    const QString kind = c.text("kind");
    if (!kKinds.contains(kind))
        return Envelope::validation(QStringLiteral("Unbekannte Berichtsart."));
    const QJsonValue deviceId = c.body.value(QLatin1String("device_id"));
    // The device is looked up for every kind but required only for device reports. For the other
    // kinds an unknown id is not an error; the report is then stored with a null device_id.
    const QJsonObject *device = deviceId.isString() ? findById(c.org->devices, deviceId.toString()) : nullptr;
    if (kind == QLatin1String("device") && !device)
        return Envelope::validation(QStringLiteral("Bitte wählen Sie ein Gerät."));
    const auto starts = TimeText::parse(c.text("starts_at"));
    const auto ends = TimeText::parse(c.text("ends_at"));
    // A period whose start equals its end is accepted.
    if (!starts || !ends || *starts > *ends)
        return Envelope::validation(QStringLiteral("Bitte geben Sie einen gültigen Zeitraum an."));
    const QString title
        = c.text("title").trimmed().isEmpty() ? defaultTitle(kind, device) : c.text("title").trimmed();
    // Built as completed first and then adjusted. When new reports are held back, generated_at
    // becomes null and the status queued, so download answers 409 until the status changes.
    QJsonObject report
        = Build::completedReport(*c.org, newId(), kind, title, device ? deviceId : QJsonValue::Null,
                                 QJsonValue::Null, c.user->id, *starts, *ends, c.now);
    // Generation is instant here, unless the control API holds new reports
    // back to move them through their states itself.
    report.insert(QStringLiteral("generated_at"),
                  c.store.holdNewReports ? QJsonValue() : TimeText::iso(c.now));
    report.insert(QStringLiteral("updated_at"), TimeText::iso(c.now));
    if (c.store.holdNewReports)
        report.insert(QStringLiteral("status"), QStringLiteral("queued"));
    if (c.body.value(QLatin1String("parameters")).isObject())
        report.insert(QStringLiteral("parameters"), c.body.value(QLatin1String("parameters")));
    // Prepended to keep the list running from newest to oldest, the order in which the seed fills
    // it.
    c.org->reports.prepend(report);
    return Envelope::ok(report, 201);
}

ApiResponse download(Context &c)
{
    const QJsonObject *report = findById(c.org->reports, c.param("report"));
    if (!report)
        return Envelope::notFound(QStringLiteral("Der Bericht wurde nicht gefunden."));
    const auto file = c.org->reportFiles.constFind(c.param("report"));
    // A known report that is not ready gives 409, unlike the 404 for an unknown id, so a client
    // can tell waiting from a wrong id. The file entry is checked as well because it is
    // dereferenced below.
    if (report->value(QLatin1String("status")).toString() != QLatin1String("completed")
        || file == c.org->reportFiles.cend())
        return Envelope::fail(409, QStringLiteral("Der Bericht ist noch nicht verfügbar."),
                              QStringLiteral("report_not_ready"));
    ApiResponse response;
    response.body = *file;
    response.contentType = "application/pdf";
    response.extraHeaders.append(
        {"Content-Disposition",
         "attachment; filename=\"" + report->value(QLatin1String("file_name")).toString().toUtf8() + "\""});
    return response;
}

ApiResponse listSchedules(Context &c) { return Envelope::ok(toArray(c.org->schedules)); }

// Returns the message for the first rule that fails, or nullopt when the body can be stored.
// createSchedule copies numbers from the body unchanged and relies on these checks.
std::optional<QString> scheduleProblem(const Context &c)
{
    const auto inRange = [&](const char *member, qint64 low, qint64 high) {
        // A missing or non-whole number yields no value and fails like one out of range, so
        // members checked here are mandatory.
        const auto value = Validation::wholeNumber(c.body, member);
        return value && *value >= low && *value <= high;
    };
    if (c.text("name").trimmed().isEmpty())
        return QStringLiteral("Bitte geben Sie einen Namen an.");
    if (!kKinds.contains(c.text("kind")))
        return QStringLiteral("Unbekannte Berichtsart.");
    if (!kFrequencies.contains(c.text("frequency")))
        return QStringLiteral("Unbekannter Rhythmus.");
    if (c.text("timezone").isEmpty())
        return QStringLiteral("Bitte geben Sie eine Zeitzone an.");
    if (!inRange("period_days", 1, 366) || !inRange("run_hour", 0, 23) || !inRange("run_minute", 0, 59))
        return QStringLiteral("Zeitraum oder Uhrzeit sind ungültig.");
    // Weekday and day of month are checked only for the rhythm that uses them; createSchedule
    // stores null for the one that does not apply.
    if (c.text("frequency") == QLatin1String("weekly") && !inRange("weekday", 0, 7))
        return QStringLiteral("Bitte geben Sie einen Wochentag an.");
    if (c.text("frequency") == QLatin1String("monthly") && !inRange("day_of_month", 1, 31))
        return QStringLiteral("Bitte geben Sie einen Tag des Monats an.");
    if (c.text("kind") == QLatin1String("device") && !findById(c.org->devices, c.text("device_id")))
        return QStringLiteral("Bitte wählen Sie ein Gerät.");
    return std::nullopt;
}

ApiResponse createSchedule(Context &c)
{
    if (const auto problem = scheduleProblem(c))
        return Envelope::validation(*problem);
    const bool device = c.text("kind") == QLatin1String("device");
    const bool weekly = c.text("frequency") == QLatin1String("weekly");
    const bool monthly = c.text("frequency") == QLatin1String("monthly");
    QJsonObject schedule{
        {QStringLiteral("id"), newId()},
        {QStringLiteral("organization_id"), c.org->id()},
        {QStringLiteral("created_by_user_id"), c.user->id},
        {QStringLiteral("device_id"), device ? c.body.value(QLatin1String("device_id")) : QJsonValue::Null},
        {QStringLiteral("name"), c.text("name").trimmed()},
        {QStringLiteral("kind"), c.text("kind")},
        {QStringLiteral("frequency"), c.text("frequency")},
        {QStringLiteral("timezone"), c.text("timezone")},
        {QStringLiteral("period_days"), c.body.value(QLatin1String("period_days"))},
        {QStringLiteral("run_hour"), c.body.value(QLatin1String("run_hour"))},
        {QStringLiteral("run_minute"), c.body.value(QLatin1String("run_minute"))},
        {QStringLiteral("weekday"), weekly ? c.body.value(QLatin1String("weekday")) : QJsonValue::Null},
        {QStringLiteral("day_of_month"),
         monthly ? c.body.value(QLatin1String("day_of_month")) : QJsonValue::Null},
        {QStringLiteral("parameters"), c.body.value(QLatin1String("parameters")).toObject()},
        {QStringLiteral("is_enabled"), c.body.value(QLatin1String("is_enabled")).toBool(true)},
        {QStringLiteral("last_run_at"), QJsonValue::Null},
        {QStringLiteral("created_at"), TimeText::iso(c.now)},
        {QStringLiteral("updated_at"), TimeText::iso(c.now)}};
    // Added last because nextRun reads zone, time and rhythm from the finished object. It is set
    // even for a schedule created as disabled.
    schedule.insert(QStringLiteral("next_run_at"), TimeText::iso(nextRun(schedule, c.now)));
    c.org->schedules.append(schedule);
    return Envelope::ok(schedule, 201);
}

ApiResponse updateSchedule(Context &c)
{
    QJsonObject *schedule = findById(c.org->schedules, c.param("schedule"));
    if (!schedule)
        return Envelope::notFound(QStringLiteral("Der Zeitplan wurde nicht gefunden."));
    const QJsonValue enabled = c.body.value(QLatin1String("is_enabled"));
    const QJsonValue name = c.body.value(QLatin1String("name"));
    // Both members are optional, but a JSON null is not the same as a missing member and is
    // rejected. Checking both before the first insert means a bad name cannot leave is_enabled
    // already changed.
    if ((!enabled.isUndefined() && !enabled.isBool())
        || (!name.isUndefined() && (!name.isString() || name.toString().trimmed().isEmpty())))
        return Envelope::validation(QStringLiteral("Die Änderung ist ungültig."));
    if (enabled.isBool()) {
        schedule->insert(QStringLiteral("is_enabled"), enabled);
        // The stored time may have passed while the schedule was off, so switching it on works out
        // a new one. Switching it off leaves next_run_at as it was.
        if (enabled.toBool())
            schedule->insert(QStringLiteral("next_run_at"), TimeText::iso(nextRun(*schedule, c.now)));
    }
    if (name.isString())
        schedule->insert(QStringLiteral("name"), name.toString().trimmed());
    schedule->insert(QStringLiteral("updated_at"), TimeText::iso(c.now));
    return Envelope::ok(*schedule);
}

} // namespace

void registerReportRoutes(Router &router)
{
    // The handlers look up the names report and schedule with c.param, so the placeholders in the
    // paths below must keep those spellings.
    const QString org = QStringLiteral("/organizations/{org}");
    const RouteOptions read{true, QStringLiteral("reports.read")};
    const RouteOptions generate{true, QStringLiteral("reports.generate")};
    router.add(QStringLiteral("GET"), org + QStringLiteral("/reports"), listReports, read);
    router.add(QStringLiteral("POST"), org + QStringLiteral("/reports"), createReport, generate);
    router.add(QStringLiteral("GET"), org + QStringLiteral("/reports/{report}/download"), download, read);
    router.add(QStringLiteral("GET"), org + QStringLiteral("/report-schedules"), listSchedules, read);
    router.add(QStringLiteral("POST"), org + QStringLiteral("/report-schedules"), createSchedule, generate);
    router.add(QStringLiteral("PATCH"), org + QStringLiteral("/report-schedules/{schedule}"), updateSchedule,
               generate);
}
