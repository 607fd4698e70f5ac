#pragma once

#include "Tokens.h"

#include <QByteArray>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// Everything the reference service knows, in memory.

struct Account {
    QString id;
    QString email;
    QString password; // empty: cannot sign in
    QString displayName;
    QString mfaCode; // empty: no second factor
    bool active = true;
    bool emailVerified = true;
    qint64 createdMs = 0;

    QJsonObject record() const; // the User record
};

struct Volume {
    QString disk;
    QString mount;
    QString model;
    double totalBytes = 0;
    double usedBytes = 0;
    bool healthy = true;
};

// What a device's telemetry is computed from.
struct DeviceProfile {
    int phase = 0;
    QString platform;
    double cpuBase = 20;
    double cpuAmplitude = 10;
    double memoryTotalBytes = 16.0 * 1024 * 1024 * 1024;
    double memoryFraction = 0.5;
    double temperatureBase = 50;
    QList<Volume> volumes;
    QStringList interfaces;
    double receiveRate = 200000; // bytes per second on the first interface
    double transmitRate = 60000;
    bool online = true;
    std::optional<qint64> lastSeenMs; // none: never connected
    qint64 lastSeenOffsetMs = 20000; // online devices: "now" minus this
    int pendingUpdates = 0;
};

struct OrgData {
    QJsonObject record; // id, name, slug, is_active, created_at
    QList<QJsonObject> devices;
    QHash<QString, DeviceProfile> profiles;
    QHash<QString, QJsonArray> snapshots;
    QHash<QString, QList<QJsonObject>> modules;
    QList<QJsonObject> alerts;
    QList<QJsonObject> members;
    QList<QJsonObject> invitations;
    QList<QJsonObject> roles;
    QList<QJsonObject> reports;
    QList<QJsonObject> schedules;
    QList<QJsonObject> actions;
    QList<QJsonObject> codes;
    QHash<QString, QByteArray> reportFiles;

    QString id() const;
    std::optional<QJsonObject> role(const QString &roleId) const;
    std::optional<QJsonObject> roleByKey(const QString &key) const;
    // The active membership of the account, if any.
    QJsonObject *membership(const QString &userId);
};

struct Mail {
    QString kind; // verification, password_reset, invitation
    QString email;
    QString token;
    qint64 createdMs = 0;
};

struct InvitationRef {
    QString organizationId;
    QString invitationId;
};

// Series points lie on a grid that starts two hours before the service
// started and goes on while it runs.
struct SeriesGrid {
    qint64 originMs = 0;
    qint64 stepMs = 60000;
    int points = 120; // per two hours
};

struct Store {
    qint64 startMs = 0;
    SeriesGrid grid;
    QList<Account> accounts;
    QList<OrgData> orgs; // in listing order
    QList<Mail> mails;
    QHash<QString, QString> verificationTokens; // token -> account id
    QHash<QString, QString> resetTokens; // token -> account id
    QHash<QString, InvitationRef> invitationTokens;
    Tokens tokens;
    // New reports wait as "queued" until the control API moves them on
    // (default: generated at once, as "completed").
    bool holdNewReports = false;

    Account *accountById(const QString &id);
    Account *accountByEmail(const QString &email);
    OrgData *org(const QString &id);
    QStringList permissions(OrgData &org, const QString &userId);
    // The Organization record as the account sees it (role and permissions).
    QJsonObject organizationFor(OrgData &org, const QString &userId);
    void sendMail(const QString &kind, const QString &email, const QString &token, qint64 nowMs);
};

// Small record helpers shared by the handlers.
QJsonObject *findById(QList<QJsonObject> &records, const QString &id);
QJsonArray toArray(const QList<QJsonObject> &records);
QString newId();
