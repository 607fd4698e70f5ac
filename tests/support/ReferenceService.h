#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <memory>

// Seeded data of the reference service (tools/reference-service/README.md).
namespace ReferenceAccounts {
// Owner of Norvale, admin of Kanzlei Hartmann, viewer of Praxis Lindner.
inline constexpr const char *ownerEmail = "anna.berger@example.test";
inline constexpr const char *ownerPassword = "Anna-Tessivo-2026";
// Operator of Norvale: lacks members.read and devices.enroll.
inline constexpr const char *operatorEmail = "ben.krause@example.test";
inline constexpr const char *operatorPassword = "Ben-Tessivo-2026";
// Admin of Norvale whose sign-in needs a second-factor code.
inline constexpr const char *mfaEmail = "clara.vogel@example.test";
inline constexpr const char *mfaPassword = "Clara-Tessivo-2026";
inline constexpr const char *mfaCode = "246810";
// Belongs to no organisation; e-mail not verified; invited into Norvale.
inline constexpr const char *noOrganizationEmail = "emil.neumann@example.test";
inline constexpr const char *noOrganizationPassword = "Emil-Tessivo-2026";
inline constexpr const char *invitationToken = "invite-emil-norvale";
inline constexpr const char *verificationToken = "verify-emil";

inline constexpr const char *mainOrganizationId = "0c6f1a52-3b1e-4f7a-9d2c-5e8b7a6f4d01";
inline constexpr const char *mainOrganizationName = "Norvale Operations";
inline constexpr const char *secondOrganizationId = "0c6f1a52-3b1e-4f7a-9d2c-5e8b7a6f4d02";
inline constexpr const char *emptyOrganizationId = "0c6f1a52-3b1e-4f7a-9d2c-5e8b7a6f4d03";
inline constexpr int defaultMainDevices = 6;
} // namespace ReferenceAccounts

// One request as the service logged it.
struct LoggedRequest {
    QString method;
    QString path; // with the query text, exactly as received
    QHash<QString, QString> headers; // lower-case names
    QByteArray body;
};

// Starts tools/reference-service as a child process on a free loopback port
// and talks to its control API. The process stops with this object.
// Control calls block on a local event loop: test support only.
class ReferenceService
{
public:
    explicit ReferenceService(const QStringList &arguments = {});
    ~ReferenceService();
    ReferenceService(const ReferenceService &) = delete;
    ReferenceService &operator=(const ReferenceService &) = delete;

    bool isReady() const; // started and announced its port
    QString errorString() const;
    quint16 port() const;
    QString baseUrl() const; // "http://127.0.0.1:PORT"

    QList<LoggedRequest> requests();
    // Logged requests whose path (with query) contains the text.
    QList<LoggedRequest> requests(const QString &method, const QString &pathContains);
    void resetLog();

    bool setFaults(const QJsonObject &faults);
    void clearFaults();
    void expireAccessTokens();
    void setAccessTokenLifetime(int requests);
    void setRefreshTokenReuse(bool allow);
    QStringList refreshTokens(const QString &email);
    // Ends every session of the account (access and refresh tokens).
    void revokeTokens(const QString &email);
    QStringList accessTokens(const QString &email);
    QJsonArray mails();
    QJsonObject addAlert(const QJsonObject &alert);
    QJsonObject setAlertStatus(const QString &alertId, const QString &status);
    // New reports wait as "queued" for advance() (by default they are generated at once).
    void holdNewReports(bool hold = true);
    // Moves a report ("reports") or a remote action ("remote-actions") to `status`; answers the record.
    QJsonObject advance(const QString &list, const QString &id, const QString &status);
    // The device's telemetry from now on is computed from these members (cpu_base, ...).
    void setTelemetry(const QString &deviceId, const QJsonObject &profile);

    // Any control call: method, path under /__control/, JSON body. Answers the
    // parsed body (null document on failure); status goes to *status if given.
    QJsonDocument control(const QByteArray &method, const QString &path, const QJsonObject &body = {},
                          int *status = nullptr);

private:
    // The account's live tokens as the service holds them.
    QJsonObject tokens(const QString &email);

    struct Private;
    std::unique_ptr<Private> d;
};

// Fault rules for ReferenceService::setFaults(): the requests whose path
// matches `pathPattern` (a regular expression) and `method` (any when empty)
// meet the fault `kind` with its `fields` (delay_ms, status, body, count…).
namespace FaultRules {
QJsonObject rule(const QString &pathPattern, const QString &kind, QJsonObject fields = {},
                 const QString &method = {});
// The fault set of one rule.
QJsonObject only(const QJsonObject &rule);
// Requests held back by `delayMs` before they are answered.
QJsonObject delayed(const QString &pathPattern, int delayMs, const QString &method = {});
} // namespace FaultRules
