/*
 * Translates service words into German labels and tones, and flattens report and schedule records
 * into the maps the page's row models show. The row builders read each field through Records,
 * format it through Formatters and take wording from the label functions here. They keep no state
 * between calls, so equal records give equal rows; the pending mark is added later by the view
 * model.
 */
#include "app/pages/reports/ReportTexts.h"

#include "app/pages/shared/WireValues.h"
#include "monitoring/Formatters.h"
#include "service/Records.h"

using namespace Qt::StringLiterals;

namespace ReportTexts {

namespace {

WireValue kindValue(const QString &kind)
{
    // Built once, on the first call, and shared by label and tone so the two cannot drift apart.
    static const QList<WireValue> table{
        {u"device"_s, u"Gerätebericht"_s, u"blue"_s},
        {u"time_range"_s, u"Zeitraumbericht"_s, u"purple"_s},
        {u"events"_s, u"Ereignisbericht"_s, u"orange"_s},
    };
    // The fallback leaves value and label blank and sets only the tone.
    return wireValue(table, kind, {{}, {}, u"grey"_s});
}

} // namespace

QString kindLabel(const QString &kind) { return kindValue(kind).label; }

QString kindTone(const QString &kind) { return kindValue(kind).tone; }

QString statusLabel(const QString &status)
{
    if (status == "queued"_L1)
        return u"Wartet"_s;
    if (status == "generating"_L1)
        return u"Wird erzeugt"_s;
    if (status == "completed"_L1)
        return u"Fertig"_s;
    if (status == "failed"_L1)
        return u"Fehlgeschlagen"_s;
    // A status without a label here is passed through, so a new service word still shows as text.
    return status;
}

QString frequencyLabel(const QString &frequency)
{
    if (frequency == "daily"_L1)
        return u"Täglich"_s;
    if (frequency == "weekly"_L1)
        return u"Wöchentlich"_s;
    if (frequency == "monthly"_L1)
        return u"Monatlich"_s;
    return frequency;
}

Counts counts(const QJsonArray &reports, const QJsonArray &schedules)
{
    Counts result;
    for (const QJsonObject &report : Records::objects(reports)) {
        ++result.reports;
        // The comparison adds 1 or 0.
        result.completed += Records::str(report, "status"_L1) == "completed"_L1;
        // Sizes are summed over every report whatever its status, with 0 as the default for a
        // record without one. The sum is a double, like JSON numbers.
        result.storedBytes += Records::num(report, "file_size"_L1, 0);
    }
    for (const QJsonObject &schedule : Records::objects(schedules))
        result.activeSchedules += Records::boolean(schedule, "is_enabled"_L1);
    return result;
}

QVariantMap reportRow(const QJsonObject &report)
{
    const QString status = Records::str(report, "status"_L1);
    // Optional reads keep "no value yet" apart from a real value, which decides the fallback texts
    // below.
    const std::optional<QString> generated = Records::optStr(report, "generated_at"_L1);
    const std::optional<double> size = Records::optNum(report, "file_size"_L1);
    const QString failure = Records::str(report, "failure_message"_L1);
    const QString title = Records::str(report, "title"_L1);
    const QString range = Formatters::formatShortDate(Records::str(report, "starts_at"_L1)) + u" – "_s
        + Formatters::formatShortDate(Records::str(report, "ends_at"_L1));
    // Until a generation time exists, this column shows the state instead, for example "Wartet"
    // for a queued report.
    const QString generatedText = generated ? Formatters::formatDayTime(*generated) : statusLabel(status);
    const QString sizeText = size ? Formatters::formatFileSize(*size) : Formatters::missing();
    // A failure message counts only while the status is "failed"; one left on a record in another
    // state is not shown.
    const QString failureText = status == "failed"_L1 ? failure : QString();
    // Five parts in reading order, joined by commas below; a failed report with a message gets a
    // sixth.
    QStringList summary{title, kindLabel(Records::str(report, "kind"_L1)), range, generatedText, sizeText};
    if (!failureText.isEmpty())
        summary.append(failureText);
    return {
        {u"id"_s, Records::id(report)},
        {u"title"_s, title},
        {u"fileName"_s, Records::str(report, "file_name"_L1)},
        {u"kindLabel"_s, kindLabel(Records::str(report, "kind"_L1))},
        {u"kindTone"_s, kindTone(Records::str(report, "kind"_L1))},
        {u"rangeText"_s, range},
        {u"generatedText"_s, generatedText},
        {u"failureText"_s, failureText},
        {u"sizeText"_s, sizeText},
        {u"canDownload"_s, status == "completed"_L1},
        {u"accessibleTarget"_s, title + u", "_s + range},
        {u"accessibleSummary"_s, summary.join(u", "_s)},
    };
}

QVariantMap scheduleRow(const QJsonObject &schedule)
{
    const QString name = Records::str(schedule, "name"_L1);
    const bool enabled = Records::boolean(schedule, "is_enabled"_L1);
    // Reads for example "Wöchentlich · Gerätebericht · Europe/Berlin".
    const QString detail = frequencyLabel(Records::str(schedule, "frequency"_L1)) + u" · "_s
        + kindLabel(Records::str(schedule, "kind"_L1)) + u" · "_s + Records::str(schedule, "timezone"_L1);
    // The switch label names the action, not the state: an enabled schedule offers "deaktivieren".
    return {
        {u"id"_s, Records::id(schedule)},
        {u"name"_s, name},
        {u"detailText"_s, detail},
        // A switched-off schedule has no next run to promise.
        {u"nextRunText"_s,
         enabled ? Formatters::formatDayTime(Records::str(schedule, "next_run_at"_L1))
                 : Formatters::missing()},
        {u"isEnabled"_s, enabled},
        {u"switchLabel"_s, name + (enabled ? u" deaktivieren"_s : u" aktivieren"_s)},
    };
}

} // namespace ReportTexts
