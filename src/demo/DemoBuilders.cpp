#include "demo/DemoBuilders.h"

#include "demo/DemoReportDocument.h"
#include "service/Records.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QUuid>

#include <array>

using namespace Qt::StringLiterals;

namespace Demo {
namespace {

constexpr qint64 ReportRetentionMs = 31536000000; // 365 days
constexpr qint64 ScheduleFirstRunMs = 86400000; // 24 hours
constexpr qint64 CodeValidityMs = 900000; // 15 minutes

const QJsonValue Null{QJsonValue::Null};

// A request member as given; an absent one becomes `fallback` (null unless
// said otherwise), so the record always carries the member.
QJsonValue member(const QJsonObject &request, const QString &key, const QJsonValue &fallback = Null)
{
    // Only a missing key reads as Undefined, and inserting Undefined into a QJsonObject would drop
    // the key. An explicit null is not Undefined: `parameters: null` stays null and does not
    // become {}.
    const QJsonValue v = request.value(key);
    return v.isUndefined() ? fallback : v;
}

QString at(qint64 ms) { return Records::writeTimestampMs(ms); }

} // namespace

QString riskOf(const QString &actionType)
{
    if (actionType == u"process.terminate"_s)
        return u"critical"_s;
    if (actionType == u"service.restart"_s || actionType == u"agent.restart"_s)
        return u"elevated"_s;
    // Unknown and empty types end here too, and buildRemoteAction() queues low-risk actions
    // without approval, so a new type that needs approval must be listed above.
    return u"low"_s;
}

QString newUuid()
{
    // Qt draws version-4 UUIDs from QRandomGenerator::system().
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QJsonObject buildRemoteAction(const QString &organizationId, const QString &userId,
                              const QJsonObject &request, qint64 now)
{
    const QString actionType = request.value(u"action_type"_s).toString();
    const QString risk = riskOf(actionType);
    // Decides the first status as well: service.restart is elevated and starts as
    // pending_approval, an unlisted type is low and starts as queued. The confirmation plays no
    // part in this; it is only recorded, and anything but the exact text CONFIRM gives false.
    const bool requiresApproval = risk != u"low"_s;
    return QJsonObject{
        {u"id"_s, newUuid()},
        {u"organization_id"_s, organizationId},
        {u"device_id"_s, member(request, u"device_id"_s)},
        {u"requested_by_user_id"_s, userId},
        {u"approved_by_user_id"_s, Null},
        {u"action_type"_s, actionType},
        {u"risk_level"_s, risk},
        {u"status"_s, requiresApproval ? u"pending_approval"_s : u"queued"_s},
        {u"parameters"_s, member(request, u"parameters"_s, QJsonObject{})},
        {u"reason"_s, member(request, u"reason"_s, QString())},
        {u"requires_approval"_s, requiresApproval},
        {u"confirmation_received"_s, request.value(u"confirmation"_s).toString() == u"CONFIRM"_s},
        {u"expires_at"_s, at(now + ActionValidityMs)},
        {u"approved_at"_s, Null},
        {u"delivered_at"_s, Null},
        {u"started_at"_s, Null},
        {u"completed_at"_s, Null},
        {u"delivery_attempts"_s, 0},
        {u"result"_s, Null},
        {u"error_code"_s, Null},
        {u"error_message"_s, Null},
        {u"created_at"_s, at(now)},
        {u"updated_at"_s, at(now)},
    };
}

QString reportTitle(const QJsonObject &request)
{
    const QJsonValue title = request.value(u"title"_s);
    // A title that is not a string passes this test as well, and toString() then yields an empty
    // title.
    if (!title.isUndefined() && !title.isNull())
        return title.toString();
    const QString kind = request.value(u"kind"_s).toString();
    if (kind == u"device"_s)
        return u"Tessivo Gerätebericht"_s;
    if (kind == u"time_range"_s)
        return u"Tessivo Zeitraumbericht"_s;
    return u"Tessivo Ereignisbericht"_s;
}

QString reportFileName(const QString &title)
{
    // The + takes a whole run at once, so at most one hyphen can stand at either end and removing
    // one is enough. Letters outside a-z count as separators: "Gerät 01" becomes "ger-t-01.pdf".
    static const QRegularExpression outside(u"[^a-z0-9]+"_s);
    QString name = title.toLower().replace(outside, u"-"_s);
    if (name.startsWith(u'-'))
        name.remove(0, 1);
    if (name.endsWith(u'-'))
        name.chop(1);
    // Reached for an empty title or one without a usable character: "!!!" becomes "-" and then
    // nothing.
    if (name.isEmpty())
        name = u"tessivo-report"_s;
    return name + u".pdf"_s;
}

QJsonObject buildReport(const QString &organizationId, const QJsonObject &request, qint64 now)
{
    const QString title = reportTitle(request);
    // Built here only for its length; the bytes are not kept. file_size fits a later download only
    // if that is made from the same title.
    const QByteArray document = demoReportDocument(title);
    return QJsonObject{
        {u"id"_s, newUuid()},
        {u"organization_id"_s, organizationId},
        {u"created_by_user_id"_s, Null},
        {u"schedule_id"_s, Null},
        {u"device_id"_s, member(request, u"device_id"_s)},
        {u"kind"_s, member(request, u"kind"_s)},
        {u"title"_s, title},
        {u"status"_s, u"completed"_s},
        {u"starts_at"_s, member(request, u"starts_at"_s)},
        {u"ends_at"_s, member(request, u"ends_at"_s)},
        {u"parameters"_s, member(request, u"parameters"_s, QJsonObject{})},
        {u"file_name"_s, reportFileName(title)},
        {u"content_type"_s, u"application/pdf"_s},
        {u"file_size"_s, qint64(document.size())},
        {u"checksum_sha256"_s, Null},
        {u"generated_at"_s, at(now)},
        {u"expires_at"_s, at(now + ReportRetentionMs)},
        {u"failure_message"_s, Null},
        {u"created_at"_s, at(now)},
        {u"updated_at"_s, at(now)},
    };
}

QJsonObject buildReportSchedule(const QString &organizationId, const QString &userId,
                                const QJsonObject &request, qint64 now)
{
    QJsonObject schedule{
        {u"id"_s, newUuid()},
        {u"organization_id"_s, organizationId},
        {u"created_by_user_id"_s, userId},
    };
    static const std::array copied{u"device_id"_s, u"name"_s,         u"kind"_s,       u"frequency"_s,
                                   u"timezone"_s,  u"period_days"_s,  u"run_hour"_s,   u"run_minute"_s,
                                   u"weekday"_s,   u"day_of_month"_s, u"parameters"_s, u"is_enabled"_s};
    for (const QString &key : copied)
        schedule.insert(key, member(request, key));
    schedule.insert(u"next_run_at"_s, at(now + ScheduleFirstRunMs));
    schedule.insert(u"last_run_at"_s, Null);
    schedule.insert(u"created_at"_s, at(now));
    schedule.insert(u"updated_at"_s, at(now));
    return schedule;
}

QString registrationCodeFromBytes(const QByteArray &bytes)
{
    QString digits;
    // The cast matters where char is signed: byte 0xFF would otherwise be -1, not 255, which gives
    // "73" (7 * 36 + 3). The padding keeps two digits per byte, so byte 10 gives "0a" and the
    // groups below stay aligned.
    for (char byte : bytes)
        digits += QString::number(uchar(byte), 36).rightJustified(2, u'0');
    digits = digits.toUpper();
    // Nine bytes make 18 digits, three groups of six. Shorter input leaves later groups short or
    // empty, and digits past the eighteenth are ignored.
    return u"TZR-"_s + digits.mid(0, 6) + u'-' + digits.mid(6, 6) + u'-' + digits.mid(12, 6);
}

QJsonObject buildRegistrationCode(qint64 now)
{
    std::array<quint32, 3> words{};
    // The size counts 32-bit words, not bytes: three words give 12 random bytes, of which the next
    // line copies the first nine.
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    const QByteArray bytes = QByteArray(reinterpret_cast<const char *>(words.data()), 9);
    return QJsonObject{
        {u"id"_s, newUuid()},
        {u"code"_s, registrationCodeFromBytes(bytes)},
        {u"prefix"_s, u"TZR-DEMO"_s},
        {u"expires_at"_s, at(now + CodeValidityMs)},
    };
}

} // namespace Demo
