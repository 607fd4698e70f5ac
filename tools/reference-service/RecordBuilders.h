#pragma once

#include "State.h"

#include <QJsonObject>
#include <QString>

// Records built the same way by the seed and by the handlers.
namespace Build {

// A UUID that is the same on every start for the same name.
QString seedId(const QString &name);

QStringList rolePermissions(const QString &roleKey);
// The four system roles of an organisation, owner first.
QList<QJsonObject> roles(const QString &organizationId);

QJsonObject organization(const QString &id, const QString &name, qint64 createdMs);
QString slugFor(const QString &name);

QJsonObject member(const QString &id, const QString &organizationId, const Account &account,
                   const QJsonObject &role, const QString &status, qint64 createdMs);
// The role names as memberships show them (German).
QString membershipRoleName(const QString &roleKey);

QJsonObject invitation(const QString &id, const QString &organizationId, const QString &email,
                       const QJsonObject &role, const QString &invitedBy, const QString &status,
                       qint64 createdMs, qint64 expiresMs);

struct AlertSeed {
    QString id;
    QString deviceId;
    QString severity;
    QString status;
    QString metricKey;
    double observed = 0;
    double threshold = 0;
    qint64 lastTriggeredMs = 0;
    QJsonObject labels;
};
QJsonObject alert(const QString &organizationId, const AlertSeed &seed);
// Sets status and the matching acknowledged/resolved members.
void setAlertStatus(QJsonObject &alert, const QString &status, const QString &userId, const QString &note,
                    qint64 nowMs);

// A completed report with a real PDF file stored in the organisation.
QJsonObject completedReport(OrgData &org, const QString &id, const QString &kind, const QString &title,
                            const QJsonValue &deviceId, const QJsonValue &scheduleId,
                            const QJsonValue &createdBy, qint64 startsMs, qint64 endsMs, qint64 createdMs);
QString reportFileName(const QString &title);

QJsonObject registrationCode(const QString &id, const QString &prefix, const QString &deviceName,
                             const QString &status, qint64 createdMs, qint64 expiresMs);
// A fresh enrolment code: TZR- and three groups of six characters.
QString enrolmentCode();

QString riskOf(const QString &actionType);
// A remote action as requested at `createdMs` (expires five minutes later);
// its risk and need of approval follow from the type.
QJsonObject remoteAction(const QString &id, const QString &organizationId, const QString &deviceId,
                         const QString &requestedBy, const QString &type, const QString &status,
                         const QJsonObject &parameters, const QString &reason, bool confirmed,
                         qint64 createdMs);
bool isKnownAction(const QString &actionType);

} // namespace Build
