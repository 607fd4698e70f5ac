#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QString>

// Records the service would return, made locally in demo mode from the request
// bodies the views build. Identifiers are fresh version-4 UUIDs and codes come
// from the system's cryptographic random source. Nothing here keeps state;
// `nowMs` is the clock reading the records are stamped with.
namespace Demo {

// How long a requested remote action may wait for approval and delivery.
inline constexpr qint64 ActionValidityMs = 300000; // 5 minutes

// Risk class of a remote action type: process.terminate is critical,
// service.restart and agent.restart are elevated, everything else is low.
QString riskOf(const QString &actionType);

// A fresh random UUID without braces.
QString newUuid();

QJsonObject buildRemoteAction(const QString &organizationId, const QString &userId,
                              const QJsonObject &request, qint64 nowMs = QDateTime::currentMSecsSinceEpoch());

// The report's title: the request's `title` when present and not null (an
// empty text counts), else a default by `kind`.
QString reportTitle(const QJsonObject &request);
// File name for a title: lower case, runs outside a-z/0-9 become "-".
QString reportFileName(const QString &title);

QJsonObject buildReport(const QString &organizationId, const QJsonObject &request,
                        qint64 nowMs = QDateTime::currentMSecsSinceEpoch());

QJsonObject buildReportSchedule(const QString &organizationId, const QString &userId,
                                const QJsonObject &request,
                                qint64 nowMs = QDateTime::currentMSecsSinceEpoch());

// "TZR-XXXXXX-XXXXXX-XXXXXX" from nine bytes: each byte as two base-36
// digits (00 to 73), upper case.
QString registrationCodeFromBytes(const QByteArray &nineBytes);

// An IssuedRegistrationCode; the code's bytes come from QRandomGenerator::system().
QJsonObject buildRegistrationCode(qint64 nowMs = QDateTime::currentMSecsSinceEpoch());

} // namespace Demo
