#pragma once

#include "service/HttpTransport.h"
#include "service/JsonBody.h"
#include "service/Result.h"
#include "service/TokenStore.h"
#include "service/Workspace.h"

#include <QByteArray>
#include <QCoroTask>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

struct LoginResult {
    QString accessToken;
    QString refreshToken;
    double expiresIn = 0; // as the service states it; carried, never used to schedule anything
};

// One request as `execute` sends it. None of the operations gives extra
// headers; the standard ones (Accept, Content-Type, Authorization) are set on
// top of them.
//
// Deliberately not an aggregate: g++ 12 destroys a braced aggregate temporary
// passed by value to a coroutine twice when the call sits in a coroutine body.
struct RequestOptions {
    RequestOptions() = default;
    QByteArray method = "GET";
    std::optional<QByteArray> body; // JSON text; nullopt sends no body
    HttpHeaders headers;
};

// Reports the progress of a workspace load: requests finished and started so far.
using LoadProgress = std::function<void(int done, int started)>;

// The console's only way to the service. Made from a server address (validated
// and normalised at construction), it builds every request under /api/v1,
// attaches the bearer token, renews an expired access token by one refresh and
// one repetition, and turns failed answers into Failure::api.
//
// Always held by shared_ptr: every operation keeps the client alive until its
// request ends, so a client dropped at sign-out may finish what is in flight.
// The transport and the token store must outlive the client.
class ApiClient : public std::enable_shared_from_this<ApiClient>
{
public:
    static Result<std::shared_ptr<ApiClient>> create(const QString &address, HttpTransport &transport,
                                                     TokenStore &tokens);

    ApiClient(const ApiClient &) = delete;
    ApiClient &operator=(const ApiClient &) = delete;

    QString baseUrl() const { return m_baseUrl; }
    std::optional<QString> accessToken() const { return m_accessToken; }

    // Called once the service refuses the renewal itself (a 4xx answer to
    // the refresh): the session is over, and its stored token is already
    // forgotten. A transport failure or a 5xx answer does not call it.
    void setSessionRejectedHandler(std::function<void()> handler) { m_sessionRejected = std::move(handler); }

    // --- general operations ------------------------------------------------
    // Sends one request to "{baseUrl}/api/v1{path}" (path with any query) and
    // returns the raw 2xx answer. A 401 is answered by one refresh and one
    // repetition when refresh is allowed.
    QCoro::Task<Result<HttpResponse>> execute(QString path, RequestOptions options = {},
                                              bool allowRefresh = true);
    // `execute`, then the member `data` of the JSON answer.
    QCoro::Task<Result<QJsonValue>> request(QString path, RequestOptions options = {},
                                            bool allowRefresh = true);

    // --- authentication and account ---------------------------------------
    QCoro::Task<Result<LoginResult>> login(QString email, QString password, QString mfaCode = {});
    // `register` in the service's terms; the name is a C++ keyword.
    QCoro::Task<Result<QJsonObject>> registerAccount(QString email, QString password, QString displayName);
    QCoro::Task<Result<void>> requestPasswordReset(QString email);
    QCoro::Task<Result<void>> resetPassword(QString token, QString newPassword);
    QCoro::Task<Result<QJsonObject>> verifyEmail(QString token);
    QCoro::Task<Result<void>> resendEmailVerification(QString email);
    QCoro::Task<Result<void>> logout();
    QCoro::Task<Result<void>> deleteAccount(QString password, bool deleteOwnedOrganizations);
    // True when a new access token was obtained, false when no refresh token
    // is stored. Concurrent callers share one refresh request.
    QCoro::Task<Result<bool>> refresh();

    // --- organisations -----------------------------------------------------
    QCoro::Task<Result<QJsonArray>> listOrganizations();
    QCoro::Task<Result<QJsonObject>> createOrganization(QString name);
    QCoro::Task<Result<void>> leaveOrganization(QString organizationId);
    QCoro::Task<Result<QJsonObject>> updateOrganization(QString organizationId, QString name);
    // The Workspace of the remembered organisation, or of the first one.
    QCoro::Task<Result<Workspace>> loadWorkspace(std::optional<QString> organizationId,
                                                 LoadProgress progress = {});

    // --- devices, alerts ----------------------------------------------------
    // `module` is the DeviceModule record; its `key` and `settings` are used.
    QCoro::Task<Result<QJsonObject>> updateModule(QString organizationId, QString deviceId,
                                                  QJsonObject module, bool isEnabled);
    QCoro::Task<Result<QJsonArray>> listAlerts(QString organizationId);
    QCoro::Task<Result<QJsonObject>> acknowledgeAlert(QString organizationId, QString alertId);
    QCoro::Task<Result<QJsonObject>> createRegistrationCode(QString organizationId, QString deviceName);
    QCoro::Task<Result<void>> revokeRegistrationCode(QString organizationId, QString codeId);

    // --- members and invitations -------------------------------------------
    QCoro::Task<Result<QJsonObject>> updateMember(QString organizationId, QString memberId, QString roleId,
                                                  QString status);
    QCoro::Task<Result<QJsonObject>> inviteMember(QString organizationId, QString email, QString roleId);
    QCoro::Task<Result<void>> revokeInvitation(QString organizationId, QString invitationId);
    QCoro::Task<Result<void>> acceptInvitation(QString token);
    QCoro::Task<Result<void>> declineInvitation(QString token);
    QCoro::Task<Result<void>> removeMember(QString organizationId, QString memberId);

    // --- reports and remote actions ------------------------------------------
    // Request bodies are sent unchanged, members in the order they were built.
    QCoro::Task<Result<QJsonObject>> createReport(QString organizationId, JsonBody request);
    // The PDF file itself (the answer has no envelope).
    QCoro::Task<Result<QByteArray>> downloadReport(QString organizationId, QString reportId);
    QCoro::Task<Result<QJsonObject>> createReportSchedule(QString organizationId, JsonBody request);
    QCoro::Task<Result<QJsonObject>> updateReportSchedule(QString organizationId, QString scheduleId,
                                                          JsonBody change);
    // The request's `device_id` goes into the path; the other members are sent.
    QCoro::Task<Result<QJsonObject>> createRemoteAction(QString organizationId, JsonBody request);
    QCoro::Task<Result<QJsonObject>> approveRemoteAction(QString organizationId, QString actionId);
    QCoro::Task<Result<QJsonObject>> cancelRemoteAction(QString organizationId, QString actionId);

private:
    struct RefreshFlight;

    ApiClient(QString baseUrl, HttpTransport &transport, TokenStore &tokens);

    QCoro::Task<Result<HttpResponse>> sendOnce(QString path, RequestOptions options);
    QCoro::Task<Result<bool>> refreshOnce();
    void setAccessToken(std::optional<QString> token);
    // Takes the token pair of a sign-in or renewal answer: the access token
    // for the next requests, the refresh token into the store.
    QCoro::Task<Result<void>> adoptTokens(QJsonObject answer);

    QCoro::Task<Result<QJsonObject>> requestObject(QString path, RequestOptions options);
    QCoro::Task<Result<QJsonArray>> requestArray(QString path, RequestOptions options);
    QCoro::Task<Result<void>> requestNothing(QString path, RequestOptions options, bool allowRefresh = true);

    const QString m_baseUrl;
    HttpTransport &m_transport;
    TokenStore &m_tokens;
    std::optional<QString> m_accessToken;
    // Bumped at every change of the access token, so that a request that was
    // sent with an older token can tell that a renewal already happened.
    quint64 m_tokenGeneration = 0;
    std::shared_ptr<RefreshFlight> m_refreshFlight;
    std::function<void()> m_sessionRejected;
};
