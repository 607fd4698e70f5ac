/*
 * Turns records read from the service into desktop notices by their status text. The functions
 * form a chain: endedAmong() picks the followed records that have ended, noticeFor() words one of
 * them, and gathered() condenses the notices when there are too many. None of them keeps state, so
 * the caller holds the map of followed records and has to drop those already reported, or the next
 * pass returns them again.
 */
#include "app/core/FollowedRecords.h"

#include "app/pages/actions/ActionCatalogue.h"
#include "service/Records.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace FollowedRecords {

namespace {

QString statusOf(const QJsonObject &record) { return Records::str(record, "status"_L1); }

// An empty or unknown status matches nothing, so such a record counts neither as under way nor as
// ended.
bool oneOf(const QString &status, std::initializer_list<QLatin1StringView> states)
{
    for (const QLatin1StringView state : states)
        if (status == state)
            return true;
    return false;
}

// A message the service gave, else the fallback.
QString reasonOr(const QJsonObject &record, QLatin1StringView member, const QString &fallback)
{
    // Trimmed first, so a message of blanks alone gives way to the fallback too.
    const QString reason = Records::str(record, member).trimmed();
    return reason.isEmpty() ? fallback : reason;
}

std::optional<Notice> reportNotice(const QJsonObject &report)
{
    const QString status = statusOf(report);
    const QString title = Records::str(report, "title"_L1);
    if (status == "completed"_L1)
        return Notice{u"Bericht fertig: "_s + title,
                      u"Der Bericht kann jetzt gespeichert oder geteilt werden."_s, Pages::Page::Reports};
    if (status == "failed"_L1)
        return Notice{u"Bericht fehlgeschlagen: "_s + title,
                      reasonOr(report, "failure_message"_L1, u"Der Bericht konnte nicht erzeugt werden."_s),
                      Pages::Page::Reports};
    return std::nullopt;
}

std::optional<Notice> actionNotice(const QJsonObject &action, const QJsonArray &devices)
{
    const QString status = statusOf(action);
    // The action carries just the device's id. When the list has no such device, the notice still
    // appears, with a placeholder for the name.
    const std::optional<QJsonObject> device
        = Records::findById(devices, Records::str(action, "device_id"_L1));
    const QString subject = ActionCatalogue::labelOf(Records::str(action, "action_type"_L1)) + u" · "_s
        + (device ? Records::str(*device, "name"_L1) : u"Unbekanntes Gerät"_s);
    if (status == "succeeded"_L1)
        return Notice{u"Aktion abgeschlossen: "_s + subject, u"Der Agent hat die Aktion ausgeführt."_s,
                      Pages::Page::Actions};
    if (status == "failed"_L1)
        return Notice{u"Aktion fehlgeschlagen: "_s + subject,
                      reasonOr(action, "error_message"_L1, u"Der Agent konnte die Aktion nicht ausführen."_s),
                      Pages::Page::Actions};
    if (status == "rejected"_L1)
        return Notice{u"Aktion abgelehnt: "_s + subject,
                      reasonOr(action, "error_message"_L1, u"Die Aktion wurde nicht ausgeführt."_s),
                      Pages::Page::Actions};
    // Unlike a failed or rejected action, an expired one has a fixed body: its `error_message` is
    // not looked at.
    if (status == "expired"_L1)
        return Notice{u"Aktion abgelaufen: "_s + subject,
                      u"Die Aktion wurde nicht innerhalb ihrer Gültigkeit ausgeführt."_s,
                      Pages::Page::Actions};
    return std::nullopt;
}

} // namespace

// Not the opposite of ended(): a cancelled action is neither, so code that needs "over" must not
// test for "not under way".
bool underWay(Kind kind, const QJsonObject &record)
{
    const QString status = statusOf(record);
    return kind == Kind::Report
        ? oneOf(status, {"queued"_L1, "generating"_L1})
        : oneOf(status, {"pending_approval"_L1, "queued"_L1, "delivered"_L1, "running"_L1});
}

bool ended(Kind kind, const QJsonObject &record)
{
    const QString status = statusOf(record);
    return kind == Kind::Report ? oneOf(status, {"completed"_L1, "failed"_L1})
                                : oneOf(status, {"succeeded"_L1, "failed"_L1, "rejected"_L1, "expired"_L1});
}

bool anyUnderWay(Kind kind, const QJsonArray &records)
{
    for (const QJsonValue &entry : records)
        if (underWay(kind, entry.toObject()))
            return true;
    return false;
}

QList<QJsonObject> endedAmong(Kind kind, const QJsonArray &records, const QHash<QString, Kind> &followed)
{
    QList<QJsonObject> out;
    // Ids can repeat in the list; without this set one record could give two notices.
    QSet<QString> seen; // only the first entry of an id counts
    for (const QJsonValue &entry : records) {
        const QJsonObject record = entry.toObject();
        const QString id = Records::id(record);
        // The hash lookup keeps the pass linear in the list's length, however many records are
        // followed.
        const auto it = followed.constFind(id);
        if (it == followed.cend() || *it != kind || seen.contains(id))
            continue;
        // Marked before the state is tested, so the first entry decides even when it has not
        // ended: with "running" first and "succeeded" second under one id, nothing is returned.
        seen.insert(id);
        if (ended(kind, record))
            out.append(record);
    }
    return out;
}

std::optional<Notice> noticeFor(Kind kind, const QJsonObject &record, const QJsonArray &devices)
{
    return kind == Kind::Report ? reportNotice(record) : actionNotice(record, devices);
}

// Five notices, two of them on reports, become one titled "5 Berichte und Aktionen beendet"; its
// body has the first three titles and "… und 2 weitere".
QList<Notice> gathered(const QList<Notice> &notices)
{
    // Enough to tell apart, few enough not to bury the desktop.
    constexpr qsizetype MostSeparate = 3;
    if (notices.size() <= MostSeparate)
        return notices;
    qsizetype reports = 0;
    // The comparison adds 1 or 0; whatever does not lead to the reports page is counted as an
    // action.
    for (const Notice &notice : notices)
        reports += notice.page == Pages::Page::Reports;
    const qsizetype count = notices.size();
    const QString what = reports == count ? u"Berichte"_s
        : reports == 0                    ? u"Aktionen"_s
                                          : u"Berichte und Aktionen"_s;
    QStringList lines;
    // More than three notices are certain here after the early return, so at(i) and first() stay
    // in range and the remainder is at least 1.
    for (qsizetype i = 0; i < MostSeparate; ++i)
        lines.append(notices.at(i).title);
    lines.append(u"… und %1 weitere"_s.arg(count - MostSeparate));
    return {Notice{u"%1 %2 beendet"_s.arg(count).arg(what), lines.join(u'\n'), notices.first().page}};
}

} // namespace FollowedRecords
