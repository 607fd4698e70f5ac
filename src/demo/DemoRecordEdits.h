#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

// The records the demo makes in place of the service's answers to the record
// actions. `now` is an ISO 8601 UTC timestamp (Records::writeTimestampMs).
namespace Demo {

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
// The actions with every one still waiting (for approval or delivery) kept
// within its validity: one that would lapse before the next minute's check
// runs for another full window from `nowMs`. The demo has no agent that ever
// takes them, and they must stay demonstrable for as long as it runs.
QJsonArray keptOpenActions(const QJsonArray &actions, qint64 nowMs);
// The demo's stand-in for the agent: the queued actions among `ids` carried
// out at `now` (delivered, started and succeeded at once).
QJsonArray carriedOutActions(const QJsonArray &actions, const QStringList &ids, const QString &now);

} // namespace Demo
