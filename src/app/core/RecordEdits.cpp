#include "app/core/RecordEdits.h"

#include "service/Records.h"

namespace RecordEdits {

QJsonArray replaced(const QJsonArray &list, const QString &id, const QJsonObject &record)
{
    QJsonArray out;
    for (const QJsonValue &entry : list)
        out.append(Records::id(entry.toObject()) == id ? QJsonValue(record) : entry);
    return out;
}

QJsonArray replacedOccurrence(const QJsonArray &list, const QString &id, int occurrence,
                              const QJsonObject &record)
{
    QJsonArray out;
    int seen = 0;
    for (const QJsonValue &entry : list) {
        const bool match = Records::id(entry.toObject()) == id && seen++ == occurrence;
        out.append(match ? QJsonValue(record) : entry);
    }
    return out;
}

namespace {

// A record the list holds already (a reload read it from the service) is
// replaced in place; a new one goes first or last.
QJsonArray placed(const QJsonArray &list, const QJsonObject &record, bool first)
{
    const QString id = Records::id(record);
    if (!id.isEmpty() && Records::findById(list, id).has_value())
        return replaced(list, id, record);
    QJsonArray out = list;
    if (first)
        out.prepend(record);
    else
        out.append(record);
    return out;
}

} // namespace

QJsonArray prepended(const QJsonArray &list, const QJsonObject &record) { return placed(list, record, true); }

QJsonArray appended(const QJsonArray &list, const QJsonObject &record) { return placed(list, record, false); }

QJsonArray patched(const QJsonArray &list, const QString &id, const QJsonObject &members)
{
    QJsonArray out;
    for (const QJsonValue &entry : list) {
        QJsonObject record = entry.toObject();
        // toObject() turns an entry that is no object into an empty record, so isObject() is asked
        // as well: such an entry stays as it is, even where the ids would compare equal.
        if (!entry.isObject() || Records::id(record) != id) {
            out.append(entry);
            continue;
        }
        // Given members overwrite or are added, the rest stays: {id: "a", status: "open"} patched
        // with {status: "done"} becomes {id: "a", status: "done"}.
        for (auto it = members.begin(); it != members.end(); ++it)
            record.insert(it.key(), it.value());
        out.append(record);
    }
    return out;
}

Workspace withModule(const Workspace &workspace, const QString &deviceId, const QJsonObject &module)
{
    const QString key = Records::str(module, QLatin1StringView("key"));
    QJsonArray modules;
    for (const QJsonValue &entry : workspace.modulesOf(deviceId))
        modules.append(Records::str(entry.toObject(), QLatin1StringView("key")) == key ? QJsonValue(module)
                                                                                       : entry);
    Workspace next = workspace;
    next.modules.insert(deviceId, modules);
    return next;
}

QJsonObject registrationCodeRecord(const QJsonObject &issued, const QString &deviceName, const QString &now)
{
    // A member absent from `issued` is undefined, and QJsonObject leaves such a key out; used_at
    // and revoked_at, in contrast, are present with null.
    return QJsonObject{
        {QStringLiteral("id"), issued.value(QLatin1StringView("id"))},
        {QStringLiteral("prefix"), issued.value(QLatin1StringView("prefix"))},
        {QStringLiteral("desired_device_name"), deviceName},
        {QStringLiteral("expires_at"), issued.value(QLatin1StringView("expires_at"))},
        {QStringLiteral("used_at"), QJsonValue::Null},
        {QStringLiteral("revoked_at"), QJsonValue::Null},
        {QStringLiteral("status"), QStringLiteral("pending")},
        {QStringLiteral("created_at"), now},
    };
}

} // namespace RecordEdits
