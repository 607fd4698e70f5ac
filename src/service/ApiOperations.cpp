// One operation per service endpoint, each a thin layer over `request`.
#include "service/ApiClient.h"

#include "service/ApiClientSupport.h"
#include "service/WorkspaceLoader.h"

using namespace ApiClientSupport;

namespace {

// Gives the common start of the organisation-bound paths, without "/api/v1", which `execute` puts
// in front. Callers append a suffix that begins with its own slash: for the identifier "a7" the
// result is "/organizations/a7", and leaving adds "/leave". Every identifier goes through
// `segment`, here and in the operations below, so that it stays one path segment.
QString organizationPath(const QString &organizationId)
{
    return QLatin1StringView("/organizations/") + segment(organizationId);
}

// Builds the body {key: value} for the many operations that send one member. The key is read as
// Latin-1, so it should stay plain ASCII; the value arrives already converted, which is why texts
// with umlauts are passed in as QStringLiteral.
JsonBody oneMember(const char *key, const QJsonValue &value)
{
    return JsonBody{{QString::fromLatin1(key), value}};
}

} // namespace

// --- authentication and account -------------------------------------------

QCoro::Task<Result<LoginResult>> ApiClient::login(QString email, QString password, QString mfaCode)
{
    auto self = shared_from_this();
    JsonBody body{{QStringLiteral("email"), email},
                  {QStringLiteral("password"), password},
                  {QStringLiteral("client_name"), QStringLiteral("Tessivo Control")}};
    const QString code = mfaCode.trimmed();
    if (!code.isEmpty())
        body.set(QStringLiteral("mfa_code"), code);

    // A 401 here means wrong credentials, never an expired token.
    const Result<QJsonValue> data
        = co_await request(QStringLiteral("/auth/login"), withBody("POST", body), false);
    if (!data.ok()) {
        // A sign-in whose answer was lost leaves nothing for the user to check
        // (its tokens never arrived), so the text says what to do instead.
        if (data.failure().outcomeUnknown) {
            Failure lost = data.failure();
            lost.message
                = QStringLiteral("Die Verbindung brach ab, bevor der Server antwortete. Sie sind nicht "
                                 "angemeldet; bitte melden Sie sich erneut an.");
            co_return lost;
        }
        co_return data.failure();
    }
    const QJsonObject answer = data->toObject();
    QCoro::Task<Result<void>> adoptTask = adoptTokens(answer);
    const Result<void> adopted = co_await std::move(adoptTask);
    if (!adopted.ok() && adopted.failure().kind == Failure::Kind::Host) {
        // The tokens are issued but cannot be kept safely: end the session on
        // the service at once, so that no valid token is left anywhere.
        const JsonBody revoke = oneMember("refresh_token", answer.value(QLatin1StringView("refresh_token")));
        [[maybe_unused]] const Result<void> revoked
            = co_await requestNothing(QStringLiteral("/auth/logout"), withBody("POST", revoke), false);
        setAccessToken(std::nullopt);
        co_return Failure::other(QStringLiteral(
            "Die Anmeldung konnte nicht sicher gespeichert werden, weil der Schlüsselspeicher des Systems "
            "nicht verfügbar ist. Die Sitzung wurde beim Server sofort wieder beendet."));
    }
    if (!adopted.ok())
        co_return adopted.failure();
    LoginResult result;
    result.accessToken = answer.value(QLatin1StringView("access_token")).toString();
    result.refreshToken = answer.value(QLatin1StringView("refresh_token")).toString();
    result.expiresIn = answer.value(QLatin1StringView("expires_in")).toDouble();
    co_return result;
}

QCoro::Task<Result<QJsonObject>> ApiClient::registerAccount(QString email, QString password,
                                                            QString displayName)
{
    auto self = shared_from_this();
    const JsonBody body{{QStringLiteral("email"), email},
                        {QStringLiteral("password"), password},
                        {QStringLiteral("display_name"), displayName}};
    const Result<QJsonValue> data
        = co_await request(QStringLiteral("/auth/register"), withBody("POST", body), false);
    if (!data.ok())
        co_return data.failure();
    if (!data->isObject())
        co_return unexpectedAnswer();
    co_return data->toObject();
}

QCoro::Task<Result<void>> ApiClient::requestPasswordReset(QString email)
{
    auto self = shared_from_this();
    co_return co_await requestNothing(QStringLiteral("/auth/password/forgot"),
                                      withBody("POST", oneMember("email", email)), false);
}

// Works without a session: the given token travels in the body, and refresh is switched off, so a
// 401 comes back as a failure instead of starting a renewal.
QCoro::Task<Result<void>> ApiClient::resetPassword(QString token, QString newPassword)
{
    auto self = shared_from_this();
    const JsonBody body{{QStringLiteral("token"), token}, {QStringLiteral("new_password"), newPassword}};
    co_return co_await requestNothing(QStringLiteral("/auth/password/reset"), withBody("POST", body), false);
}

QCoro::Task<Result<QJsonObject>> ApiClient::verifyEmail(QString token)
{
    auto self = shared_from_this();
    const Result<QJsonValue> data = co_await request(QStringLiteral("/auth/email/verify"),
                                                     withBody("POST", oneMember("token", token)), false);
    if (!data.ok())
        co_return data.failure();
    // Not evaluated by anyone; whatever object the service sends.
    co_return data->toObject();
}

QCoro::Task<Result<void>> ApiClient::resendEmailVerification(QString email)
{
    auto self = shared_from_this();
    co_return co_await requestNothing(QStringLiteral("/auth/email/resend"),
                                      withBody("POST", oneMember("email", email)), false);
}

QCoro::Task<Result<void>> ApiClient::logout()
{
    auto self = shared_from_this();
    // Only a token this server issued is sent to it; another server's is left alone.
    const Result<std::optional<QString>> stored = co_await m_tokens.load(m_baseUrl);
    if (!stored.ok())
        co_return stored.failure();
    if (!stored.value()) {
        setAccessToken(std::nullopt);
        co_return Result<void>();
    }

    const QString path = QStringLiteral("/auth/logout");
    // The renewal on 401 (see ApiClient::execute) is done here instead: a refresh rotates
    // the refresh token, and the repeated sign-out must revoke the new one,
    // not the one it replaced (which the service no longer knows).
    Result<void> signedOut
        = co_await requestNothing(path, withBody("POST", oneMember("refresh_token", *stored.value())), false);
    if (!signedOut.ok() && signedOut.failure().kind == Failure::Kind::Api
        && signedOut.failure().status == 401) {
        const Result<bool> refreshed = co_await refresh();
        if (!refreshed.ok()) {
            signedOut = refreshed.failure();
        } else if (refreshed.value()) {
            const Result<std::optional<QString>> renewed = co_await m_tokens.load(m_baseUrl);
            if (!renewed.ok())
                signedOut = renewed.failure();
            else if (renewed.value())
                signedOut = co_await requestNothing(
                    path, withBody("POST", oneMember("refresh_token", *renewed.value())), false);
        }
    }

    // Whatever the service said, this session's token is of no further use.
    const Result<void> cleared = co_await m_tokens.clear();
    if (!signedOut.ok())
        co_return signedOut.failure();
    setAccessToken(std::nullopt);
    if (!cleared.ok())
        co_return cleared.failure();
    co_return Result<void>();
}

QCoro::Task<Result<void>> ApiClient::deleteAccount(QString password, bool deleteOwnedOrganizations)
{
    auto self = shared_from_this();
    const JsonBody body{{QStringLiteral("password"), password},
                        {QStringLiteral("confirmation"), QStringLiteral("DELETE")},
                        {QStringLiteral("delete_owned_organizations"), deleteOwnedOrganizations}};
    const Result<void> deleted
        = co_await requestNothing(QStringLiteral("/users/me"), withBody("DELETE", body));
    if (!deleted.ok())
        co_return deleted.failure();
    const Result<void> cleared = co_await m_tokens.clear();
    setAccessToken(std::nullopt);
    co_return cleared;
}

// Needs a signed-in user: refresh keeps its default of true, so an expired access token is renewed
// and the request repeated. The same holds for declining.
QCoro::Task<Result<void>> ApiClient::acceptInvitation(QString token)
{
    auto self = shared_from_this();
    co_return co_await requestNothing(QStringLiteral("/auth/invitations/accept"),
                                      withBody("POST", oneMember("token", token)));
}

QCoro::Task<Result<void>> ApiClient::declineInvitation(QString token)
{
    auto self = shared_from_this();
    co_return co_await requestNothing(QStringLiteral("/auth/invitations/decline"),
                                      withBody("POST", oneMember("token", token)));
}

// --- organisations ---------------------------------------------------------

QCoro::Task<Result<QJsonArray>> ApiClient::listOrganizations()
{
    auto self = shared_from_this();
    // Default options mean a GET without a body.
    co_return co_await requestArray(QStringLiteral("/organizations"), RequestOptions());
}

QCoro::Task<Result<QJsonObject>> ApiClient::createOrganization(QString name)
{
    auto self = shared_from_this();
    co_return co_await requestObject(QStringLiteral("/organizations"),
                                     withBody("POST", oneMember("name", name)));
}

// The path names no member, in contrast to `removeMember`, which takes the identifier of the one
// to remove.
QCoro::Task<Result<void>> ApiClient::leaveOrganization(QString organizationId)
{
    auto self = shared_from_this();
    co_return co_await requestNothing(organizationPath(organizationId) + QLatin1StringView("/leave"),
                                      withoutBody("POST"));
}

QCoro::Task<Result<QJsonObject>> ApiClient::updateOrganization(QString organizationId, QString name)
{
    auto self = shared_from_this();
    co_return co_await requestObject(organizationPath(organizationId),
                                     withBody("PATCH", oneMember("name", name)));
}

QCoro::Task<Result<Workspace>> ApiClient::loadWorkspace(std::optional<QString> organizationId,
                                                        LoadProgress progress)
{
    co_return co_await WorkspaceLoader::load(shared_from_this(), std::move(organizationId),
                                             std::move(progress));
}

// --- devices, alerts ---------------------------------------------------------

QCoro::Task<Result<QJsonObject>> ApiClient::updateModule(QString organizationId, QString deviceId,
                                                         QJsonObject module, bool isEnabled)
{
    auto self = shared_from_this();
    // Yields, for example, "/organizations/o1/devices/d1/modules/k1". The last segment is the
    // record's `key`; a missing or non-text key gives an empty segment.
    const QString path = organizationPath(organizationId) + QLatin1StringView("/devices/") + segment(deviceId)
        + QLatin1StringView("/modules/") + segment(module.value(QLatin1StringView("key")).toString());
    // The settings are sent along from the given record, so the caller should pass a current one
    // even when only the switch changes.
    const JsonBody body{{QStringLiteral("is_enabled"), isEnabled},
                        {QStringLiteral("settings"), module.value(QLatin1StringView("settings"))}};
    co_return co_await requestObject(path, withBody("PATCH", body));
}

QCoro::Task<Result<QJsonArray>> ApiClient::listAlerts(QString organizationId)
{
    auto self = shared_from_this();
    co_return co_await requestArray(
        organizationPath(organizationId) + QLatin1StringView("/alert-events?limit=200"), RequestOptions());
}

QCoro::Task<Result<QJsonObject>> ApiClient::acknowledgeAlert(QString organizationId, QString alertId)
{
    auto self = shared_from_this();
    co_return co_await requestObject(
        organizationPath(organizationId) + QLatin1StringView("/alert-events/") + segment(alertId)
            + QLatin1StringView("/acknowledge"),
        withBody("POST", oneMember("note", QStringLiteral("In Tessivo Control bestätigt"))));
}

QCoro::Task<Result<QJsonObject>> ApiClient::createRegistrationCode(QString organizationId, QString deviceName)
{
    auto self = shared_from_this();
    co_return co_await requestObject(organizationPath(organizationId)
                                         + QLatin1StringView("/agent-registration-codes"),
                                     withBody("POST", oneMember("device_name", deviceName)));
}

QCoro::Task<Result<void>> ApiClient::revokeRegistrationCode(QString organizationId, QString codeId)
{
    auto self = shared_from_this();
    co_return co_await requestNothing(organizationPath(organizationId)
                                          + QLatin1StringView("/agent-registration-codes/") + segment(codeId),
                                      withoutBody("DELETE"));
}

// --- members and invitations -------------------------------------------------

QCoro::Task<Result<QJsonObject>> ApiClient::updateMember(QString organizationId, QString memberId,
                                                         QString roleId, QString status)
{
    auto self = shared_from_this();
    const JsonBody body{{QStringLiteral("role_id"), roleId}, {QStringLiteral("status"), status}};
    co_return co_await requestObject(organizationPath(organizationId) + QLatin1StringView("/members/")
                                         + segment(memberId),
                                     withBody("PATCH", body));
}

QCoro::Task<Result<QJsonObject>> ApiClient::inviteMember(QString organizationId, QString email,
                                                         QString roleId)
{
    auto self = shared_from_this();
    const JsonBody body{{QStringLiteral("email"), email}, {QStringLiteral("role_id"), roleId}};
    co_return co_await requestObject(organizationPath(organizationId) + QLatin1StringView("/invitations"),
                                     withBody("POST", body));
}

QCoro::Task<Result<void>> ApiClient::revokeInvitation(QString organizationId, QString invitationId)
{
    auto self = shared_from_this();
    co_return co_await requestNothing(organizationPath(organizationId) + QLatin1StringView("/invitations/")
                                          + segment(invitationId),
                                      withoutBody("DELETE"));
}

QCoro::Task<Result<void>> ApiClient::removeMember(QString organizationId, QString memberId)
{
    auto self = shared_from_this();
    co_return co_await requestNothing(organizationPath(organizationId) + QLatin1StringView("/members/")
                                          + segment(memberId),
                                      withoutBody("DELETE"));
}

// --- reports and remote actions ----------------------------------------------

QCoro::Task<Result<QJsonObject>> ApiClient::createReport(QString organizationId, JsonBody request)
{
    auto self = shared_from_this();
    co_return co_await requestObject(organizationPath(organizationId) + QLatin1StringView("/reports"),
                                     withBody("POST", request));
}

QCoro::Task<Result<QByteArray>> ApiClient::downloadReport(QString organizationId, QString reportId)
{
    auto self = shared_from_this();
    const Result<HttpResponse> answer
        = co_await execute(organizationPath(organizationId) + QLatin1StringView("/reports/")
                           + segment(reportId) + QLatin1StringView("/download"));
    if (!answer.ok())
        co_return answer.failure();
    co_return answer->body;
}

QCoro::Task<Result<QJsonObject>> ApiClient::createReportSchedule(QString organizationId, JsonBody request)
{
    auto self = shared_from_this();
    co_return co_await requestObject(
        organizationPath(organizationId) + QLatin1StringView("/report-schedules"), withBody("POST", request));
}

QCoro::Task<Result<QJsonObject>> ApiClient::updateReportSchedule(QString organizationId, QString scheduleId,
                                                                 JsonBody change)
{
    auto self = shared_from_this();
    co_return co_await requestObject(organizationPath(organizationId)
                                         + QLatin1StringView("/report-schedules/") + segment(scheduleId),
                                     withBody("PATCH", change));
}

QCoro::Task<Result<QJsonObject>> ApiClient::createRemoteAction(QString organizationId, JsonBody request)
{
    auto self = shared_from_this();
    // Taken out in a statement of its own: the order in which call arguments are evaluated is not
    // fixed, so doing it inside the call below could build the body while `device_id` is still in
    // it. `request` is this coroutine's own copy, so the caller's body is not altered.
    const QString deviceId = request.take(QStringLiteral("device_id")).toString();
    co_return co_await requestObject(organizationPath(organizationId) + QLatin1StringView("/devices/")
                                         + segment(deviceId) + QLatin1StringView("/remote-actions"),
                                     withBody("POST", request));
}

QCoro::Task<Result<QJsonObject>> ApiClient::approveRemoteAction(QString organizationId, QString actionId)
{
    auto self = shared_from_this();
    co_return co_await requestObject(
        organizationPath(organizationId) + QLatin1StringView("/remote-actions/") + segment(actionId)
            + QLatin1StringView("/approve"),
        withBody("POST", oneMember("note", QStringLiteral("In Tessivo Control geprüft und freigegeben"))));
}

// Mirrors the approval, with another path suffix and another fixed note; neither takes a text from
// the caller.
QCoro::Task<Result<QJsonObject>> ApiClient::cancelRemoteAction(QString organizationId, QString actionId)
{
    auto self = shared_from_this();
    co_return co_await requestObject(
        organizationPath(organizationId) + QLatin1StringView("/remote-actions/") + segment(actionId)
            + QLatin1StringView("/cancel"),
        withBody("POST", oneMember("note", QStringLiteral("In Tessivo Control abgebrochen"))));
}
