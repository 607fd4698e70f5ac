/*
 * Builds changed copies of JSON records, record lists and Workspaces; the data passed in is never
 * altered. The record functions mostly make what the demo uses in place of a service answer, and
 * the list functions then put such a record, or a real answer, into a Workspace list. List entries
 * keep their order, and an id or key that matches nothing adds no entry. Nothing is stored between
 * calls, and the time always comes from the caller.
 */
#include "RecordEdits.h"

#include "DemoBuilders.h"
#include "Records.h"

namespace RecordEdits {

namespace {
// 259,200,000 ms, that is three days, added to the creation time of a demo invitation.
constexpr qint64 InvitationLifetimeMs = 3LL * 24 * 60 * 60 * 1000;
}

QJsonArray replaced(const QJsonArray &list, const QString &id, const QJsonObject &record)
{
    QJsonArray out;
    // Each entry is either taken over as it is or swapped for the whole record, so no member of
    // the old entry survives a match.
    for (const QJsonValue &entry : list)
        out.append(Records::id(entry.toObject()) == id ? QJsonValue(record) : entry);
    return out;
}

QJsonArray prepended(const QJsonArray &list, const QJsonObject &record)
{
    // Qt containers share their data until written to, so the prepend detaches this copy and
    // leaves the caller's list alone.
    QJsonArray out = list;
    out.prepend(record);
    return out;
}

QJsonArray patched(const QJsonArray &list, const QString &id, const QJsonObject &members)
{
    QJsonArray out;
    for (const QJsonValue &entry : list) {
        QJsonObject record = entry.toObject();
        // Without the isObject() test an entry that is no object could be turned into one by the
        // edit below; it is passed through instead.
        if (!entry.isObject() || Records::id(record) != id) {
            out.append(entry);
            continue;
        }
        // Sets or adds the given members and keeps the others: {"id":"a","status":"pending"}
        // patched with {"status":"revoked"} becomes {"id":"a","status":"revoked"}.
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
    // A module whose key the device does not have is dropped silently, not appended.
    for (const QJsonValue &entry : workspace.modulesOf(deviceId))
        modules.append(Records::str(entry.toObject(), QLatin1StringView("key")) == key ? QJsonValue(module) : entry);
    Workspace next = workspace;
    // Only this device's list is exchanged. A device that had no entry gets an empty one.
    next.modules.insert(deviceId, modules);
    return next;
}

QJsonObject acknowledgedAlert(QJsonObject alert, const QString &now)
{
    alert.insert(QStringLiteral("status"), QStringLiteral("acknowledged"));
    alert.insert(QStringLiteral("acknowledged_at"), now);
    return alert;
}

QJsonObject memberWithRole(QJsonObject member, const QString &roleId, const QJsonObject &role,
                           const QString &status)
{
    member.insert(QStringLiteral("role_id"), roleId);
    // If the role lacks this member, value() gives Undefined, and inserting that removes role_key
    // from the member instead of keeping the old one. The same holds for role_name.
    member.insert(QStringLiteral("role_key"), role.value(QLatin1StringView("key")));
    member.insert(QStringLiteral("role_name"), role.value(QLatin1StringView("name")));
    member.insert(QStringLiteral("status"), status);
    return member;
}

QJsonObject demoInvitation(const QString &organizationId, const QString &email, const QString &roleId,
                           const QJsonArray &roles, const QString &invitedByUserId, qint64 nowMs)
{
    // An unknown role does not stop the invitation: it keeps the passed role_id and is shown with
    // the viewer key and name.
    const std::optional<QJsonObject> role = Records::findById(roles, roleId);
    return QJsonObject{
        {QStringLiteral("id"), Demo::newUuid()},
        {QStringLiteral("organization_id"), organizationId},
        {QStringLiteral("email"), email},
        {QStringLiteral("role_id"), roleId},
        {QStringLiteral("role_key"), role ? role->value(QLatin1StringView("key")) : QJsonValue(QStringLiteral("viewer"))},
        {QStringLiteral("role_name"), role ? role->value(QLatin1StringView("name")) : QJsonValue(QStringLiteral("Viewer"))},
        {QStringLiteral("invited_by_user_id"), invitedByUserId},
        {QStringLiteral("expires_at"), Records::writeTimestampMs(nowMs + InvitationLifetimeMs)},
        {QStringLiteral("status"), QStringLiteral("pending")},
        {QStringLiteral("created_at"), Records::writeTimestampMs(nowMs)},
    };
}

QJsonObject toggledSchedule(QJsonObject schedule, const QString &now)
{
    // The old value is read before insert() writes the new one, so this is a true flip of the
    // passed state.
    schedule.insert(QStringLiteral("is_enabled"), !Records::boolean(schedule, QLatin1StringView("is_enabled")));
    schedule.insert(QStringLiteral("updated_at"), now);
    return schedule;
}

QJsonObject approvedAction(QJsonObject action, const QString &userId, const QString &now)
{
    // Approval leads straight to the queued state; approved_at and updated_at get the same stamp.
    action.insert(QStringLiteral("status"), QString(RemoteActionState::Queued));
    action.insert(QStringLiteral("approved_by_user_id"), userId);
    action.insert(QStringLiteral("approved_at"), now);
    action.insert(QStringLiteral("updated_at"), now);
    return action;
}

QJsonObject canceledAction(QJsonObject action, const QString &now)
{
    action.insert(QStringLiteral("status"), QString(RemoteActionState::Canceled));
    // Cancelling ends the action, so it gets a completion time as well.
    action.insert(QStringLiteral("completed_at"), now);
    action.insert(QStringLiteral("updated_at"), now);
    return action;
}

QJsonObject registrationCodeRecord(const QJsonObject &issued, const QString &deviceName, const QString &now)
{
    // Only id, prefix and expires_at are taken from the issued record; its other members do not
    // reach the list. The explicit nulls mark a code neither used nor revoked.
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
