#pragma once

#include "Workspace.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

// Pure edits behind the controller's actions: the records the demo makes in
// place of the service, and the list changes every action applies to the
// newest Workspace. `now` is an ISO 8601 UTC timestamp (Records::writeTimestamp).
namespace RecordEdits {

// --- lists -------------------------------------------------------------------
// The entry whose `id` equals `id` replaced by `record` (every such entry).
QJsonArray replaced(const QJsonArray &list, const QString &id, const QJsonObject &record);
// `record` put first.
QJsonArray prepended(const QJsonArray &list, const QJsonObject &record);
// The entry whose `id` equals `id` with the given members set.
QJsonArray patched(const QJsonArray &list, const QString &id, const QJsonObject &members);
// The device's module whose `key` equals the result's `key` replaced by it; a
// missing entry counts as an empty list.
Workspace withModule(const Workspace &workspace, const QString &deviceId, const QJsonObject &module);

// --- demo records ------------------------------------------------------------
QJsonObject acknowledgedAlert(QJsonObject alert, const QString &now);
// role_id as passed; role_key and role_name from the role that was found.
QJsonObject memberWithRole(QJsonObject member, const QString &roleId, const QJsonObject &role,
                           const QString &status);
// A pending invitation that expires three days after `nowMs`.
QJsonObject demoInvitation(const QString &organizationId, const QString &email, const QString &roleId,
                           const QJsonArray &roles, const QString &invitedByUserId, qint64 nowMs);
QJsonObject toggledSchedule(QJsonObject schedule, const QString &now);
QJsonObject approvedAction(QJsonObject action, const QString &userId, const QString &now);
QJsonObject canceledAction(QJsonObject action, const QString &now);

// The pending RegistrationCode listed for an IssuedRegistrationCode.
QJsonObject registrationCodeRecord(const QJsonObject &issued, const QString &deviceName, const QString &now);

} // namespace RecordEdits
