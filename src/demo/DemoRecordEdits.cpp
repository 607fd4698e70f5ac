/*
 * Edits demo records as JSON values: each edit takes a record, overwrites a few keys in its own
 * copy and returns that copy, so the caller has to put the result back where the old record was. A
 * remote action is queued by approvedAction and then either succeeds through carriedOutActions or
 * ends through canceledAction. Until then keptOpenActions moves its expiry forward. The
 * single-record edits do not look at the current status, so the caller decides whether the step
 * fits.
 */
#include "demo/DemoRecordEdits.h"

#include "demo/DemoBuilders.h"
#include "service/Records.h"

namespace Demo {

namespace {
constexpr qint64 InvitationLifetimeMs = 3LL * 24 * 60 * 60 * 1000;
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
    // Inserting an undefined value into a QJsonObject removes the key, so a role without "key" or
    // "name" leaves the member without that field instead of with the old role's text.
    member.insert(QStringLiteral("role_key"), role.value(QLatin1StringView("key")));
    member.insert(QStringLiteral("role_name"), role.value(QLatin1StringView("name")));
    member.insert(QStringLiteral("status"), status);
    return member;
}

QJsonObject demoInvitation(const QString &organizationId, const QString &email, const QString &roleId,
                           const QJsonArray &roles, const QString &invitedByUserId, qint64 nowMs)
{
    // An id that is not in the list still yields an invitation: role_id stays as passed, while key
    // and name fall back to the viewer role.
    const std::optional<QJsonObject> role = Records::findById(roles, roleId);
    return QJsonObject{
        {QStringLiteral("id"), Demo::newUuid()},
        {QStringLiteral("organization_id"), organizationId},
        {QStringLiteral("email"), email},
        {QStringLiteral("role_id"), roleId},
        {QStringLiteral("role_key"),
         role ? role->value(QLatin1StringView("key")) : QJsonValue(QStringLiteral("viewer"))},
        {QStringLiteral("role_name"),
         role ? role->value(QLatin1StringView("name")) : QJsonValue(QStringLiteral("Viewer"))},
        {QStringLiteral("invited_by_user_id"), invitedByUserId},
        {QStringLiteral("expires_at"), Records::writeTimestampMs(nowMs + InvitationLifetimeMs)},
        {QStringLiteral("status"), QStringLiteral("pending")},
        {QStringLiteral("created_at"), Records::writeTimestampMs(nowMs)},
    };
}

QJsonObject toggledSchedule(QJsonObject schedule, const QString &now)
{
    schedule.insert(QStringLiteral("is_enabled"),
                    !Records::boolean(schedule, QLatin1StringView("is_enabled")));
    schedule.insert(QStringLiteral("updated_at"), now);
    return schedule;
}

QJsonObject approvedAction(QJsonObject action, const QString &userId, const QString &now)
{
    // Queued is the one status that carriedOutActions acts on, so this step has to come before it.
    action.insert(QStringLiteral("status"), QString(RemoteActionState::Queued));
    action.insert(QStringLiteral("approved_by_user_id"), userId);
    action.insert(QStringLiteral("approved_at"), now);
    action.insert(QStringLiteral("updated_at"), now);
    return action;
}

QJsonObject canceledAction(QJsonObject action, const QString &now)
{
    // With this status both list functions below pass the action through unchanged.
    action.insert(QStringLiteral("status"), QString(RemoteActionState::Canceled));
    action.insert(QStringLiteral("completed_at"), now);
    action.insert(QStringLiteral("updated_at"), now);
    return action;
}

QJsonArray keptOpenActions(const QJsonArray &actions, qint64 nowMs)
{
    constexpr qint64 CheckMarginMs = 120000; // two minute beats
    QJsonArray kept;
    // Every entry is appended again, changed or not, so the result keeps the length and order of
    // the input.
    for (const QJsonValue &value : actions) {
        QJsonObject action = value.toObject();
        const QString status = Records::str(action, QLatin1StringView("status"));
        const bool waiting
            = status == RemoteActionState::PendingApproval || status == RemoteActionState::Queued;
        const std::optional<qint64> expires = Records::timestampMs(action, QLatin1StringView("expires_at"));
        // Actions that have already lapsed are renewed too, and one without an expiry stays as it
        // is. With nowMs = 1000000, an expiry of 1119999 is renewed and one of 1120000 is not.
        if (waiting && expires && *expires < nowMs + CheckMarginMs)
            action.insert(QStringLiteral("expires_at"), Records::writeTimestampMs(nowMs + ActionValidityMs));
        kept.append(action);
    }
    return kept;
}

QJsonArray carriedOutActions(const QJsonArray &actions, const QStringList &ids, const QString &now)
{
    QJsonArray out;
    for (const QJsonValue &value : actions) {
        QJsonObject action = value.toObject();
        // A listed id whose action is no longer queued is skipped, so a second call with the same
        // ids does not stamp it again.
        if (ids.contains(Records::id(action))
            && Records::str(action, QLatin1StringView("status")) == RemoteActionState::Queued) {
            action.insert(QStringLiteral("status"), QString(RemoteActionState::Succeeded));
            for (const char *stamp : {"delivered_at", "started_at", "completed_at", "updated_at"})
                action.insert(QLatin1String(stamp), now);
            // Set, not counted up: the action succeeds on its first delivery.
            action.insert(QStringLiteral("delivery_attempts"), 1);
        }
        out.append(action);
    }
    return out;
}

} // namespace Demo
