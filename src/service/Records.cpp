/*
 * Reads typed members out of JSON objects, edits record lists by `id`, and converts timestamps
 * between text, QDateTime and epoch milliseconds. Scalar readers test the JSON type before
 * converting, while object and array readers rely on Qt returning an empty container for another
 * type. The list functions build new arrays and leave their input unchanged.
 */
#include "service/Records.h"

#include <QTimeZone>

namespace Records {

QString str(const QJsonObject &record, QLatin1StringView key, const QString &fallback)
{
    // An absent key reads as Undefined, so this one type test covers absent, null and wrongly
    // typed members alike.
    const QJsonValue v = record.value(key);
    return v.isString() ? v.toString() : fallback;
}

std::optional<QString> optStr(const QJsonObject &record, QLatin1StringView key)
{
    const QJsonValue v = record.value(key);
    if (v.isString())
        return v.toString();
    return std::nullopt;
}

double num(const QJsonObject &record, QLatin1StringView key, double fallback)
{
    const QJsonValue v = record.value(key);
    return v.isDouble() ? v.toDouble() : fallback;
}

std::optional<double> optNum(const QJsonObject &record, QLatin1StringView key)
{
    const QJsonValue v = record.value(key);
    if (v.isDouble())
        return v.toDouble();
    return std::nullopt;
}

qint64 integer(const QJsonObject &record, QLatin1StringView key, qint64 fallback)
{
    const QJsonValue v = record.value(key);
    // Integral values keep their full precision, which a detour through double would lose above
    // 2^53. For a fraction such as 2.7, toInteger returns its default, here the truncated 2.
    return v.isDouble() ? v.toInteger(qint64(v.toDouble())) : fallback;
}

bool boolean(const QJsonObject &record, QLatin1StringView key, bool fallback)
{
    const QJsonValue v = record.value(key);
    return v.isBool() ? v.toBool() : fallback;
}

QJsonObject obj(const QJsonObject &record, QLatin1StringView key) { return record.value(key).toObject(); }

QJsonArray arr(const QJsonObject &record, QLatin1StringView key) { return record.value(key).toArray(); }

QStringList strings(const QJsonObject &record, QLatin1StringView key)
{
    // Entries that are not strings are dropped, so positions can shift: ["a", 1, "b"] gives ["a",
    // "b"].
    QStringList out;
    const QJsonArray a = record.value(key).toArray();
    for (const QJsonValue &v : a)
        if (v.isString())
            out.append(v.toString());
    return out;
}

bool isNull(const QJsonObject &record, QLatin1StringView key)
{
    return record.contains(key) && record.value(key).isNull();
}

QString id(const QJsonObject &record) { return str(record, QLatin1StringView("id")); }

QList<QJsonObject> objects(const QJsonArray &array)
{
    QList<QJsonObject> out;
    out.reserve(array.size());
    for (const QJsonValue &v : array)
        if (v.isObject())
            out.append(v.toObject());
    return out;
}

std::optional<QJsonObject> findById(const QJsonArray &records, const QString &wanted)
{
    for (const QJsonValue &v : records) {
        // An entry that is no object becomes an empty object here, with an empty id, so `wanted`
        // has to be non-empty to rule out such a match.
        const QJsonObject o = v.toObject();
        if (id(o) == wanted)
            return o;
    }
    return std::nullopt;
}

// Order and length stay the same: each entry with that id is replaced, and a record whose id is
// not in the list is not added.
QJsonArray replacedById(const QJsonArray &records, const QJsonObject &record)
{
    QJsonArray out;
    const QString wanted = id(record);
    for (const QJsonValue &v : records)
        out.append(id(v.toObject()) == wanted ? QJsonValue(record) : v);
    return out;
}

QJsonArray removedById(const QJsonArray &records, const QString &wanted)
{
    QJsonArray out;
    for (const QJsonValue &v : records)
        if (id(v.toObject()) != wanted)
            out.append(v);
    return out;
}

bool hasPermission(const QJsonObject &organization, QLatin1StringView permission)
{
    const QJsonArray perms = organization.value(QLatin1StringView("permissions")).toArray();
    for (const QJsonValue &v : perms)
        if (v.toString() == permission)
            return true;
    return false;
}

std::optional<QDateTime> parseTimestamp(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    QDateTime t = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!t.isValid())
        t = QDateTime::fromString(text, Qt::ISODate);
    if (!t.isValid())
        return std::nullopt;
    return t;
}

std::optional<QDateTime> timestamp(const QJsonObject &record, QLatin1StringView key)
{
    const QJsonValue v = record.value(key);
    if (!v.isString())
        return std::nullopt;
    return parseTimestamp(v.toString());
}

std::optional<qint64> timestampMs(const QJsonObject &record, QLatin1StringView key)
{
    const auto t = timestamp(record, key);
    if (!t)
        return std::nullopt;
    // The offset in the text counts: 1970-01-01T01:00:00+01:00 gives 0.
    return t->toMSecsSinceEpoch();
}

QString writeTimestamp(const QDateTime &time)
{
    // The Z in the format is literal text, so the time must be converted to UTC first: 14:00 at
    // +02:00 is written as 12:00:00.000Z.
    return time.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ"));
}

QString writeTimestampMs(qint64 msSinceEpoch)
{
    return writeTimestamp(QDateTime::fromMSecsSinceEpoch(msSinceEpoch, Qt::UTC));
}

} // namespace Records
