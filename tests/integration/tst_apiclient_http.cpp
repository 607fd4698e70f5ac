// test-links: tessivo_host
// The API client over real HTTP (the host's transport) against the local
// reference service: what each operation puts on the wire, as the service
// logged it, and the 401 renewal with real token rotation.
#include "AwaitTask.h"
#include "MemoryCredentialStore.h"
#include "ReferenceService.h"
#include "host/NetworkHttpTransport.h"
#include "service/ApiClient.h"
#include "service/Records.h"
#include "service/TokenStore.h"

#include <QJsonDocument>
#include <QTest>

namespace {

// Returns the id of the first match, or a null string when there is none. A member that is missing
// or not a string reads as empty. Callers put the id straight into a path, so a record lacking in
// the reference data shows up as a request with an empty id, not as a failure here.
QString firstWhere(const QJsonArray &records, const char *member, const QString &value)
{
    for (const QJsonValue &v : records)
        if (v.toObject().value(QLatin1StringView(member)).toString() == value)
            return Records::id(v.toObject());
    return {};
}

// What an operation sent, for comparison with the service's log.
struct Expected {
    QByteArray method;
    // Includes the query string, as the service logs it.
    QString path;
    QByteArray body; // empty: no body
    // Whether the client reported success. The default of false makes an Expected that was not
    // filled in count as a failure.
    bool ok = false;
};

// Awaits the task to its end and reduces the result to a bool, with the failure text as a warning
// in the test log. In run() the call is the last element of a braced initialiser. Those are
// evaluated left to right, so the expected path and body are complete before the operation starts.
template<typename T>
bool succeeded(QCoro::Task<Result<T>> task)
{
    const Result<T> result = awaitTask(std::move(task));
    if (!result.ok())
        qWarning("operation failed: %s", qPrintable(result.failure().message));
    return result.ok();
}

} // namespace

// QtTest runs init() and cleanup() around each data row, so every operation meets a newly started
// service and cannot see what an earlier one changed. The transport and the credentials live as
// long as the test object, and init() clears what must not carry over.
class TestApiClientHttp : public QObject
{
    Q_OBJECT

    std::unique_ptr<ReferenceService> service;
    NetworkHttpTransport transport;
    // Outlives the single test, which is why init() resets the token in it.
    MemoryCredentialStore credentials;
    // Must stay below credentials: members are initialised in declaration order, and this one is
    // built from it.
    TokenStore tokens{credentials};
    // Made anew in init(), because its address comes from the service just started.
    std::shared_ptr<ApiClient> client;

    // QVERIFY2 returns from this function only. After a failed login the test is marked as failed,
    // but the caller runs on without a session.
    void signIn(const char *email, const char *password)
    {
        const auto login = awaitTask(client->login(QString::fromUtf8(email), QString::fromUtf8(password)));
        // The message may be evaluated on success too, so failure() is read only when the login is
        // not ok.
        QVERIFY2(login.ok(), login.ok() ? "" : qPrintable(login.failure().message));
    }

    // Needs a signed-in client. It ends the process on failure because QVERIFY expands to a plain
    // return, which does not compile in a function that returns a value.
    Workspace mainWorkspace()
    {
        auto loaded
            = awaitTask(client->loadWorkspace(QString::fromUtf8(ReferenceAccounts::mainOrganizationId)));
        if (!loaded.ok())
            qFatal("workspace: %s", qPrintable(loaded.failure().message));
        return loaded.value();
    }

    // Looks through the mails the service has recorded and returns the token of the first with
    // this kind and address. If several match, the earliest in the list wins; if none does, the
    // token is a null string.
    QString mailToken(const QString &kind, const QString &email)
    {
        for (const QJsonValue &mail : service->mails()) {
            const QJsonObject m = mail.toObject();
            if (m.value("kind").toString() == kind && m.value("email").toString() == email)
                return m.value("token").toString();
        }
        return {};
    }

    // Runs one operation as a suitable account; signs in first where needed.
    Expected run(const QString &operation)
    {
        using namespace ReferenceAccounts;
        const QString org = QString::fromUtf8(mainOrganizationId);
        // Prefix of the paths bound to the organisation. The log shows them with /api/v1, which
        // callers of client->request() leave out.
        const QString o = QStringLiteral("/api/v1/organizations/") + org;

        // The blank second factor must not reach the wire: the expected body has no mfa_code
        // member.
        if (operation == "login")
            return {
                "POST", "/api/v1/auth/login",
                R"({"email":"anna.berger@example.test","password":"Anna-Tessivo-2026","client_name":"Tessivo Control"})",
                succeeded(client->login(ownerEmail, ownerPassword, "  "))};
        // The blanks around the code are cut off: " 246810 " is sent as "246810".
        if (operation == "login with second factor")
            return {
                "POST", "/api/v1/auth/login",
                R"({"email":"clara.vogel@example.test","password":"Clara-Tessivo-2026","client_name":"Tessivo Control","mfa_code":"246810"})",
                succeeded(client->login(mfaEmail, mfaPassword, " 246810 "))};
        if (operation == "register")
            return {
                "POST", "/api/v1/auth/register",
                R"({"email":"neu@example.test","password":"Neu-Tessivo-2026!","display_name":"Nora Neu"})",
                succeeded(client->registerAccount("neu@example.test", "Neu-Tessivo-2026!", "Nora Neu"))};
        if (operation == "requestPasswordReset")
            return {"POST", "/api/v1/auth/password/forgot", R"({"email":"anna.berger@example.test"})",
                    succeeded(client->requestPasswordReset(ownerEmail))};
        if (operation == "resetPassword") {
            // A failed request leaves no mail; the token lookup below then fails.
            [[maybe_unused]] const Result<void> requested
                = awaitTask(client->requestPasswordReset(ownerEmail));
            const QString token = mailToken("password_reset", ownerEmail);
            // The request for the reset mail is in the log by now. The caller expects exactly one
            // entry, so the log is emptied before the operation itself.
            service->resetLog();
            return {
                "POST", "/api/v1/auth/password/reset",
                QStringLiteral(R"({"token":"%1","new_password":"Anna-Tessivo-2027"})").arg(token).toUtf8(),
                succeeded(client->resetPassword(token, "Anna-Tessivo-2027"))};
        }
        if (operation == "verifyEmail")
            return {"POST", "/api/v1/auth/email/verify", R"({"token":"verify-emil"})",
                    succeeded(client->verifyEmail(verificationToken))};
        if (operation == "resendEmailVerification")
            return {"POST", "/api/v1/auth/email/resend", R"({"email":"emil.neumann@example.test"})",
                    succeeded(client->resendEmailVerification(noOrganizationEmail))};

        // Answering an invitation needs a session although its path lies under /auth/. That is why
        // this branch signs in, and why the caller's header check names invitations as an
        // exception.
        if (operation == "acceptInvitation" || operation == "declineInvitation") {
            signIn(noOrganizationEmail, noOrganizationPassword);
            service->resetLog();
            const bool accept = operation == "acceptInvitation";
            return {"POST", accept ? "/api/v1/auth/invitations/accept" : "/api/v1/auth/invitations/decline",
                    R"({"token":"invite-emil-norvale"})",
                    accept ? succeeded(client->acceptInvitation(invitationToken))
                           : succeeded(client->declineInvitation(invitationToken))};
        }
        if (operation == "leaveOrganization") {
            signIn(operatorEmail, operatorPassword);
            service->resetLog();
            // The empty body stands for a POST without content, for which the caller also expects
            // no content-type header.
            return {"POST", o + "/leave", {}, succeeded(client->leaveOrganization(org))};
        }

        // The remaining operations run as the owner and take their ids from the loaded Workspace.
        // Signing in and loading make requests of their own, so the log has to be reset after both
        // and before the operation.
        signIn(ownerEmail, ownerPassword);
        const Workspace w = mainWorkspace();
        service->resetLog();
        // Runs for all the operations below, also those that name no device, so the reference data
        // must hold at least one: first() must not be called on an empty array.
        const QString device = Records::id(w.devices.first().toObject());

        // The refresh token is read into the expected body before logout() starts, thanks to the
        // order within the braces. Read afterwards, it might be gone from the store.
        if (operation == "logout")
            return {"POST", "/api/v1/auth/logout",
                    QStringLiteral(R"({"refresh_token":"%1"})").arg(*credentials.refreshToken()).toUtf8(),
                    succeeded(client->logout())};
        // As with logout, the order matters: the body must hold the token from before the call,
        // because a renewal puts a rotated one in its place.
        if (operation == "refresh")
            return {"POST", "/api/v1/auth/refresh",
                    QStringLiteral(R"({"refresh_token":"%1"})").arg(*credentials.refreshToken()).toUtf8(),
                    succeeded(client->refresh())};
        // The confirmation "DELETE" is added by the client; the flag becomes
        // delete_owned_organizations.
        if (operation == "deleteAccount")
            return {
                "DELETE", "/api/v1/users/me",
                R"({"password":"Anna-Tessivo-2026","confirmation":"DELETE","delete_owned_organizations":true})",
                succeeded(client->deleteAccount(ownerPassword, true))};
        if (operation == "listOrganizations")
            return {"GET", "/api/v1/organizations", {}, succeeded(client->listOrganizations())};
        if (operation == "createOrganization")
            return {"POST", "/api/v1/organizations", R"({"name":"Filiale Süd"})",
                    succeeded(client->createOrganization("Filiale Süd"))};
        if (operation == "updateOrganization")
            return {"PATCH", o, R"({"name":"Norvale Operations GmbH"})",
                    succeeded(client->updateOrganization(org, "Norvale Operations GmbH"))};
        if (operation == "updateModule") {
            const QJsonObject module = w.modulesOf(device).first().toObject();
            // Reverses the present state so that the request is a real change. A missing
            // is_enabled reads as false and is switched on.
            const bool enable = !module.value("is_enabled").toBool();
            // The module's settings go along unchanged with the switch, so the expected body
            // embeds them as compact JSON; a module without settings gives {}.
            const QByteArray settings
                = QJsonDocument(module.value("settings").toObject()).toJson(QJsonDocument::Compact);
            return {"PATCH", o + "/devices/" + device + "/modules/" + module.value("key").toString(),
                    "{\"is_enabled\":" + QByteArray(enable ? "true" : "false") + ",\"settings\":" + settings
                        + "}",
                    succeeded(client->updateModule(org, device, module, enable))};
        }
        // The limit is added by the client and is part of the logged path.
        if (operation == "listAlerts")
            return {"GET", o + "/alert-events?limit=200", {}, succeeded(client->listAlerts(org))};
        if (operation == "acknowledgeAlert") {
            const QString alert = firstWhere(w.alerts, "status", "open");
            // The note is a fixed text of the client; the call passes nothing but the two ids.
            return {"POST", o + "/alert-events/" + alert + "/acknowledge",
                    R"({"note":"In Tessivo Control bestätigt"})",
                    succeeded(client->acknowledgeAlert(org, alert))};
        }
        // Shared by updateMember and removeMember. It picks someone other than the signed-in
        // owner.
        const QString member = firstWhere(w.members, "role_key", "operator");
        if (operation == "updateMember") {
            // The member's present role is sent back, so that the status is the only change. If
            // the member is not found, value_or() supplies an empty object and the role id is
            // empty.
            const QString roleId
                = Records::findById(w.members, member).value_or(QJsonObject()).value("role_id").toString();
            return {"PATCH", o + "/members/" + member,
                    QStringLiteral(R"({"role_id":"%1","status":"suspended"})").arg(roleId).toUtf8(),
                    succeeded(client->updateMember(org, member, roleId, "suspended"))};
        }
        if (operation == "removeMember")
            return {"DELETE", o + "/members/" + member, {}, succeeded(client->removeMember(org, member))};
        if (operation == "inviteMember") {
            // An invitation names its role by id, so the key "viewer" is first looked up among the
            // loaded roles.
            const QString viewer = firstWhere(w.roles, "key", "viewer");
            return {"POST", o + "/invitations",
                    QStringLiteral(R"({"email":"gast@example.test","role_id":"%1"})").arg(viewer).toUtf8(),
                    succeeded(client->inviteMember(org, "gast@example.test", viewer))};
        }
        if (operation == "revokeInvitation") {
            const QString invitation = firstWhere(w.invitations, "status", "pending");
            return {"DELETE",
                    o + "/invitations/" + invitation,
                    {},
                    succeeded(client->revokeInvitation(org, invitation))};
        }
        if (operation == "createRegistrationCode")
            return {"POST", o + "/agent-registration-codes", R"({"device_name":"Kasse 3"})",
                    succeeded(client->createRegistrationCode(org, "Kasse 3"))};
        if (operation == "revokeRegistrationCode") {
            const QString code = firstWhere(w.registrationCodes, "status", "pending");
            return {"DELETE",
                    o + "/agent-registration-codes/" + code,
                    {},
                    succeeded(client->revokeRegistrationCode(org, code))};
        }
        if (operation == "createReport") {
            const JsonBody request{{"kind", "time_range"},
                                   {"device_id", QJsonValue::Null},
                                   {"starts_at", "2026-01-01T00:00:00.000Z"},
                                   {"ends_at", "2026-01-08T00:00:00.000Z"},
                                   {"parameters", QJsonObject()}};
            // The expected body is the request's own JSON, so the row checks that the client
            // passes it on as it stands, including the order of members.
            return {"POST", o + "/reports", request.toJson(), succeeded(client->createReport(org, request))};
        }
        if (operation == "downloadReport") {
            const QString report = firstWhere(w.reports, "status", "completed");
            const auto file = awaitTask(client->downloadReport(org, report));
            // Success here also depends on the content: the file must begin with the PDF
            // signature. That is why the result is awaited here and not through succeeded().
            return {"GET", o + "/reports/" + report + "/download", {}, file.ok() && file->startsWith("%PDF")};
        }
        if (operation == "createReportSchedule") {
            const JsonBody request{{"name", "Wochenbericht"},
                                   {"kind", "events"},
                                   {"device_id", QJsonValue::Null},
                                   {"frequency", "weekly"},
                                   {"timezone", "Europe/Berlin"},
                                   {"period_days", 7},
                                   {"run_hour", 7},
                                   {"run_minute", 0},
                                   {"weekday", 1},
                                   {"day_of_month", QJsonValue::Null},
                                   {"parameters", QJsonObject()},
                                   {"is_enabled", true}};
            return {"POST", o + "/report-schedules", request.toJson(),
                    succeeded(client->createReportSchedule(org, request))};
        }
        if (operation == "updateReportSchedule") {
            // The reference data must hold at least one schedule. The change carries a single
            // member, the reversed is_enabled, so the row also shows that a partial update is sent
            // as such.
            const QJsonObject schedule = w.reportSchedules.first().toObject();
            const JsonBody change{{"is_enabled", !schedule.value("is_enabled").toBool()}};
            return {"PATCH", o + "/report-schedules/" + Records::id(schedule), change.toJson(),
                    succeeded(client->updateReportSchedule(org, Records::id(schedule), change))};
        }
        if (operation == "createRemoteAction") {
            const JsonBody request{{"device_id", device},
                                   {"action_type", "service.restart"},
                                   {"parameters", QJsonObject{{"service_name", "Spooler"}}},
                                   {"reason", "Druckwarteschlange hängt"},
                                   {"confirmation", "CONFIRM"}};
            // The client moves device_id out of the body and into the path. The expected body is
            // therefore written out instead of taken from request.toJson(); the other members keep
            // their order.
            return {
                "POST", o + "/devices/" + device + "/remote-actions",
                R"({"action_type":"service.restart","parameters":{"service_name":"Spooler"},"reason":"Druckwarteschlange hängt","confirmation":"CONFIRM"})",
                succeeded(client->createRemoteAction(org, request))};
        }
        if (operation == "approveRemoteAction" || operation == "cancelRemoteAction") {
            const bool approve = operation == "approveRemoteAction";
            QString action;
            // Approving takes the first action that waits for approval and was requested by
            // another user than the signed-in one, so the owner's own requests are skipped.
            // Cancelling takes the first queued action, whoever requested it. Without a match the
            // id stays empty and the path contains "/remote-actions//".
            for (const QJsonValue &v : w.remoteActions) {
                const QJsonObject a = v.toObject();
                const bool byOther = a.value("requested_by_user_id").toString() != Records::id(w.user);
                if (approve ? (a.value("status") == "pending_approval" && byOther)
                            : a.value("status") == "queued") {
                    action = Records::id(a);
                    break;
                }
            }
            return {"POST", o + "/remote-actions/" + action + (approve ? "/approve" : "/cancel"),
                    approve ? QByteArray(R"({"note":"In Tessivo Control geprüft und freigegeben"})")
                            : QByteArray(R"({"note":"In Tessivo Control abgebrochen"})"),
                    approve ? succeeded(client->approveRemoteAction(org, action))
                            : succeeded(client->cancelRemoteAction(org, action))};
        }
        // Reached when a data row names an operation without a branch above. qFatal ends the
        // process, so the empty Expected is not returned.
        qFatal("unknown operation %s", qPrintable(operation));
        return {};
    }

private slots:
    // The service must be up before the client is made, because its base URL is known only then.
    void init()
    {
        service = std::make_unique<ReferenceService>();
        QVERIFY2(service->isReady(), qPrintable(service->errorString()));
        // Without this, the refresh token of the previous row would still be stored, though the
        // service that issued it is gone.
        credentials.token.reset();
        // The added "/" is deliberate input: the expected paths have a single slash before "api",
        // so the client must drop the trailing one.
        auto made = ApiClient::create(service->baseUrl() + QLatin1Char('/'), transport, tokens);
        QVERIFY(made.ok());
        client = made.value();
    }

    // The client goes first, while the service it is bound to is still running.
    void cleanup()
    {
        client.reset();
        service.reset();
    }

    void operationsSendWhatTheServiceLogs_data()
    {
        QTest::addColumn<QString>("operation");
        // The name serves both as the row's title and as the argument of run(), so a new entry
        // here needs a branch there.
        for (const char *op : {"login",
                               "login with second factor",
                               "register",
                               "requestPasswordReset",
                               "resetPassword",
                               "verifyEmail",
                               "resendEmailVerification",
                               "acceptInvitation",
                               "declineInvitation",
                               "leaveOrganization",
                               "logout",
                               "refresh",
                               "deleteAccount",
                               "listOrganizations",
                               "createOrganization",
                               "updateOrganization",
                               "updateModule",
                               "listAlerts",
                               "acknowledgeAlert",
                               "updateMember",
                               "removeMember",
                               "inviteMember",
                               "revokeInvitation",
                               "createRegistrationCode",
                               "revokeRegistrationCode",
                               "createReport",
                               "downloadReport",
                               "createReportSchedule",
                               "updateReportSchedule",
                               "createRemoteAction",
                               "approveRemoteAction",
                               "cancelRemoteAction"})
            QTest::newRow(op) << QString::fromLatin1(op);
    }
    // Performs one operation and compares the request the service logged with what run() says
    // should have been sent. The log is reset here for operations that need no preparation; the
    // others reset it again inside run().
    void operationsSendWhatTheServiceLogs()
    {
        QFETCH(QString, operation);
        service->resetLog();
        const Expected expected = run(operation);
        // Checked first, since after a refusal the comparisons below would only hide the actual
        // cause.
        QVERIFY2(expected.ok, "the service refused the operation");

        const QList<LoggedRequest> log = service->requests();
        // Exactly one entry: an unexpected token renewal or a repeated request fails here.
        QCOMPARE(log.size(), 1);
        const LoggedRequest &sent = log.first();
        QCOMPARE(sent.method.toUtf8(), expected.method);
        QCOMPARE(sent.path, expected.path);
        // Compared as text and not as parsed JSON, so the order of members and the spacing count
        // as well.
        QCOMPARE(QString::fromUtf8(sent.body), QString::fromUtf8(expected.body));
        // Holds for downloadReport too, although its answer is a PDF.
        QCOMPARE(sent.headers.value("accept"), QStringLiteral("application/json"));
        QCOMPARE(sent.headers.value("content-type"),
                 expected.body.isEmpty() ? QString() : QStringLiteral("application/json"));
        // Outside /auth/ a request carries the access token; inside, only invitations, logout and
        // refresh do. So /api/v1/auth/login gives false, /api/v1/auth/invitations/accept true
        // through the second condition, and /api/v1/organizations true through the first.
        const bool signedIn = !sent.path.startsWith(QLatin1StringView("/api/v1/auth/"))
            || sent.path.contains(QLatin1StringView("invitations"))
            || sent.path.endsWith(QLatin1StringView("logout"))
            || sent.path.endsWith(QLatin1StringView("refresh"));
        // Works in both directions: a missing header fails, and so does a token sent along with a
        // request such as login.
        QCOMPARE(sent.headers.contains("authorization"), signedIn);
        if (signedIn)
            QVERIFY(sent.headers.value("authorization").startsWith(QLatin1StringView("Bearer ")));
    }

    void expiredTokenIsRenewedOnceAndTheRequestRepeatedOnce()
    {
        signIn(ReferenceAccounts::ownerEmail, ReferenceAccounts::ownerPassword);
        // Copied before the renewal, which replaces the token in the store.
        const QString firstRefreshToken = *credentials.refreshToken();
        // The service now refuses the access token, while the client still holds it and sends it
        // with the next request.
        service->expireAccessTokens();
        service->resetLog();

        const auto alerts = awaitTask(client->listAlerts(ReferenceAccounts::mainOrganizationId));
        QVERIFY(alerts.ok());
        QVERIFY(!alerts->isEmpty());

        const QList<LoggedRequest> log = service->requests();
        // The refused attempt, the renewal and the repeated request, in this order.
        QCOMPARE(log.size(), 3);
        QVERIFY(log.at(0).path.endsWith(QLatin1StringView("/alert-events?limit=200")));
        QCOMPARE(log.at(1).path, QStringLiteral("/api/v1/auth/refresh"));
        QCOMPARE(log.at(1).body, QStringLiteral(R"({"refresh_token":"%1"})").arg(firstRefreshToken).toUtf8());
        QCOMPARE(log.at(2).path, log.at(0).path);
        // The repeat must carry the token the client now holds, and the check after it makes sure
        // that this differs from the refused one.
        QCOMPARE(log.at(2).headers.value("authorization"),
                 QStringLiteral("Bearer ") + *client->accessToken());
        QVERIFY(log.at(2).headers.value("authorization") != log.at(0).headers.value("authorization"));
        // The rotated refresh token replaced the old one.
        QVERIFY(credentials.refreshToken() != firstRefreshToken);
        // The service must know the stored token as well; otherwise the next renewal would fail.
        QVERIFY(service->refreshTokens(ReferenceAccounts::ownerEmail).contains(*credentials.refreshToken()));
    }

    // Five requests are refused together, yet they have to wait for one common renewal. With
    // rotating refresh tokens, a second renewal using the old token could cost the session.
    void concurrentExpiredRequestsShareOneRefresh()
    {
        signIn(ReferenceAccounts::ownerEmail, ReferenceAccounts::ownerPassword);
        service->expireAccessTokens();
        service->resetLog();

        const QString org = QString::fromUtf8(ReferenceAccounts::mainOrganizationId);
        // A QCoro task starts running when it is created, so all five requests are under way
        // before the first is awaited. Awaiting them inside the first loop would send them one
        // after another and test nothing shared.
        std::vector<QCoro::Task<Result<QJsonValue>>> running;
        const QStringList paths{"/devices", "/roles", "/report-schedules", "/members", "/invitations"};
        for (const QString &path : paths)
            running.push_back(client->request(QStringLiteral("/organizations/") + org + path));
        for (auto &task : running)
            QVERIFY(awaitTask(task).ok());

        QCOMPARE(service->requests("POST", "/auth/refresh").size(), 1);
        // Once refused and once repeated with the new token.
        for (const QString &path : paths)
            QCOMPARE(service->requests("GET", org + path).size(), 2);
        // Five refused requests, one renewal and five repeats: 5 + 1 + 5 = 11.
        QCOMPARE(service->requests().size(), 11);
    }

    void secondUnauthorizedAnswerFails()
    {
        signIn(ReferenceAccounts::ownerEmail, ReferenceAccounts::ownerPassword);
        // A count of 2 covers the first attempt and its repeat. The "$" ends the pattern at
        // /organizations, so the renewal in between is not hit and succeeds.
        QVERIFY(service->setFaults(
            QJsonObject{{"rules",
                         QJsonArray{QJsonObject{
                             {"path", "/organizations$"},
                             {"kind", "status"},
                             {"status", 401},
                             {"content_type", "application/json"},
                             {"body", R"({"error":{"message":"Nicht angemeldet.","code":"unauthorized"}})"},
                             {"count", 2}}}}}));
        service->resetLog();
        const auto result = awaitTask(client->listOrganizations());
        QVERIFY(!result.ok());
        QCOMPARE(result.failure().status, 401);
        // The text comes from error.message in the answer's body.
        QCOMPARE(result.failure().message, QStringLiteral("Nicht angemeldet."));
        // One renewal and two attempts: the second 401 goes to the caller instead of starting
        // another round.
        QCOMPARE(service->requests("POST", "/auth/refresh").size(), 1);
        QCOMPARE(service->requests("GET", "/organizations").size(), 2);
    }

    void plainTextFailureGetsTheGenericMessage()
    {
        signIn(ReferenceAccounts::ownerEmail, ReferenceAccounts::ownerPassword);
        QVERIFY(service->setFaults(QJsonObject{{"rules",
                                                QJsonArray{QJsonObject{{"path", "/organizations$"},
                                                                       {"kind", "status"},
                                                                       {"status", 502},
                                                                       {"body", "Bad Gateway"}}}}}));
        // The body is not JSON, so no message can be taken from it. The client falls back on its
        // own text with the status in it and does not show "Bad Gateway".
        const auto result = awaitTask(client->listOrganizations());
        QVERIFY(!result.ok());
        QCOMPARE(result.failure().kind, Failure::Kind::Api);
        QCOMPARE(result.failure().status, 502);
        QCOMPARE(result.failure().message, QStringLiteral("Die Anfrage ist fehlgeschlagen (502)."));
    }

    void wrongPasswordIsNotRefreshed()
    {
        // The stored refresh token makes a renewal possible. Without it, the single logged request
        // would not prove that a 401 on login leaves the renewal alone.
        credentials.hold(service->baseUrl(), QStringLiteral("left-over-from-an-earlier-run"));
        service->resetLog();
        const auto result = awaitTask(client->login(ReferenceAccounts::ownerEmail, "falsch"));
        QVERIFY(!result.ok());
        QCOMPARE(result.failure().status, 401);
        QCOMPARE(service->requests().size(), 1);
    }
};

// Runs under a QCoreApplication, which provides the event loop for the network without needing a
// display.
QTEST_GUILESS_MAIN(TestApiClientHttp)
#include "tst_apiclient_http.moc"
