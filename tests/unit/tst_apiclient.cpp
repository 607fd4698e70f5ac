// test-links: tessivo_service
#include "AwaitTask.h"
#include "Fakes.h"
#include "MemoryCredentialStore.h"
#include "service/ApiClient.h"
#include "service/AsyncOutcome.h"
#include "service/CredentialStore.h"
#include "service/TokenStore.h"

#include <QCoroTask>
#include <QJsonDocument>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

// Builds a plain HTTP answer. Because HttpResponse converts implicitly to Result<HttpResponse>, a
// fake service can return it directly where a Failure could stand instead.
HttpResponse answer(int status, const QByteArray &body)
{
    HttpResponse r;
    r.status = status;
    r.body = body;
    return r;
}

// Looks a header up without regard to case and returns the first match. A missing header and an
// empty one both give an empty array, so tests that must prove absence use headerCount() instead.
QByteArray header(const HttpRequest &request, const QByteArray &name)
{
    for (const auto &h : request.headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    return {};
}

// Counts the headers of one name without regard to case, so "accept" next to "Accept" gives 2.
// header() would hide such a duplicate because it stops at the first match.
int headerCount(const HttpRequest &request, const QByteArray &name)
{
    int n = 0;
    // The comparison yields a bool, which adds 1 for a match and 0 otherwise.
    for (const auto &h : request.headers)
        n += h.first.compare(name, Qt::CaseInsensitive) == 0;
    return n;
}

// Reduces the URL to path and query, such as "/api/v1/organizations/o1/alert-events?limit=200".
// The encoded form is used on purpose: percent escapes like %2F stay visible, so a test can tell
// an escaped slash from a real one.
QString pathOf(const HttpRequest &request)
{
    return QString::fromLatin1(request.url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority));
}

// The shared 401 body. Tests compare its message to show that the service's own words reach the
// caller.
const QByteArray Unauthorized = R"({"error":{"message":"Sitzung abgelaufen.","code":"unauthorized"}})";

// A service whose only valid access token is "fresh"; a refresh hands it out
// together with the rotated refresh token "rotated".
Result<HttpResponse> expiringService(const HttpRequest &request)
{
    // The two sign-in paths are answered before the token check below. A refresh is sent while the
    // client still holds "stale", so checking the token first would reject the very request that
    // renews it.
    const QString path = pathOf(request);
    // Signing in hands out "stale", which this service never accepts. The first authorized request
    // after a login therefore gets a 401 and sets off a renewal.
    if (path.endsWith(QLatin1StringView("/auth/login")))
        return answer(200, R"({"data":{"access_token":"stale","refresh_token":"first","expires_in":900}})");
    // There is no expires_in in this answer, so a renewal has to work without a lifetime.
    if (path.endsWith(QLatin1StringView("/auth/refresh")))
        return answer(200, R"({"data":{"access_token":"fresh","refresh_token":"rotated"}})");
    // A request with no Authorization header lands here too, since header() then returns an empty
    // array.
    if (header(request, "Authorization") != "Bearer fresh")
        return answer(401, Unauthorized);
    // An empty list suits the list calls; an operation that expects an object in "data" would fail
    // on it.
    return answer(200, R"({"data":[]})");
}

// Every operation's request as it must go out, against a signed-in client.
Result<HttpResponse> acceptingService(const HttpRequest &request)
{
    // Paths are matched by their ending, so the same fake works for a client whose base address
    // has a path of its own, such as /tessivo.
    const QString path = pathOf(request);
    if (path.endsWith(QLatin1StringView("/auth/login")) || path.endsWith(QLatin1StringView("/auth/refresh")))
        return answer(200, R"({"data":{"access_token":"access","refresh_token":"stored","expires_in":900}})");
    // The list calls need an array in "data", while a POST to /organizations creates one and needs
    // an object, hence the check of the method. The alert path is searched with contains() because
    // its query, "?limit=200", follows the name and endsWith() would miss it.
    if (request.method == "GET"
        && (path.endsWith(QLatin1StringView("/organizations"))
            || path.contains(QLatin1StringView("alert-events"))))
        return answer(200, R"({"data":[]})");
    // Deliberately not JSON: a download must be passed on as raw bytes without being parsed.
    if (path.endsWith(QLatin1StringView("/download")))
        return answer(200, "%PDF-1.4");
    return answer(200, R"({"data":{}})");
}

using Operation = std::function<QCoro::Task<bool>(ApiClient &)>;

// Reduces an operation's typed result to a bool, so that calls with different result types fit the
// one Operation signature. The task is taken by value and so lives in this coroutine's frame until
// the awaited call has finished.
template<typename T>
QCoro::Task<bool> succeeded(QCoro::Task<Result<T>> task)
{
    const Result<T> result = co_await task;
    co_return result.ok();
}

// A report body with one undefined and one null entry. JsonBody has to leave "title" out entirely
// and still send "device_id" as null. The entries also go out in the order written here, which the
// expected text in the data row relies on.
JsonBody reportRequest()
{
    return JsonBody{{"kind", "time_range"},
                    {"title", QJsonValue(QJsonValue::Undefined)},
                    {"device_id", QJsonValue::Null},
                    {"starts_at", "2026-01-01T00:00:00.000Z"},
                    {"ends_at", "2026-01-08T00:00:00.000Z"},
                    {"parameters", QJsonObject()}};
}

// A weekly schedule: weekday is set and day_of_month is null, and the null must reach the service
// rather than be dropped. The order of the entries is part of the expected body, so changing it
// here means changing the data row too.
JsonBody scheduleRequest()
{
    return JsonBody{{"name", "Woche"},
                    {"kind", "events"},
                    {"device_id", QJsonValue::Null},
                    {"frequency", "weekly"},
                    {"timezone", "UTC"},
                    {"period_days", 7},
                    {"run_hour", 7},
                    {"run_minute", 0},
                    {"weekday", 1},
                    {"day_of_month", QJsonValue::Null},
                    {"parameters", QJsonObject()},
                    {"is_enabled", true}};
}

// The device_id in this body is not sent as a field. createRemoteAction() moves it into the path,
// giving /devices/d1/remote-actions, and sends the remaining four entries.
JsonBody actionRequest()
{
    return JsonBody{{"device_id", "d1"},
                    {"action_type", "service.restart"},
                    {"parameters", QJsonObject{{"service_name", "nginx"}}},
                    {"reason", "Hängt"},
                    {"confirmation", "CONFIRM"}};
}

// Maps the name in a data row's "operation" column to the call it stands for, because a test
// column can hold a string more easily than a callable. The map is built on first use and shared
// by all rows. A name missing here makes QMap::value() return an empty std::function, and calling
// that throws, so each row's name must match a key exactly.
const QMap<QString, Operation> &operations()
{
    static const QMap<QString, Operation> ops{
        {"login", [](ApiClient &c) { return succeeded(c.login("a@b.de", "pw", " 123456 ")); }},
        {"login blank code", [](ApiClient &c) { return succeeded(c.login("a@b.de", "pw", "   ")); }},
        {"register", [](ApiClient &c) { return succeeded(c.registerAccount("a@b.de", "pw", "Anna")); }},
        {"requestPasswordReset", [](ApiClient &c) { return succeeded(c.requestPasswordReset("a@b.de")); }},
        {"resetPassword", [](ApiClient &c) { return succeeded(c.resetPassword("t1", "neu")); }},
        {"verifyEmail", [](ApiClient &c) { return succeeded(c.verifyEmail("t1")); }},
        {"resendEmailVerification",
         [](ApiClient &c) { return succeeded(c.resendEmailVerification("a@b.de")); }},
        {"logout", [](ApiClient &c) { return succeeded(c.logout()); }},
        {"deleteAccount", [](ApiClient &c) { return succeeded(c.deleteAccount("pw", true)); }},
        {"listOrganizations", [](ApiClient &c) { return succeeded(c.listOrganizations()); }},
        {"createOrganization", [](ApiClient &c) { return succeeded(c.createOrganization("Neu")); }},
        {"updateModule",
         [](ApiClient &c) {
             // The module goes in as one object and is split up by the client: its key becomes the
             // last path segment, its settings go into the body, and is_enabled comes from the
             // separate argument.
             const QJsonObject module{{"key", "system.cpu"}, {"settings", QJsonObject{{"interval", 60}}}};
             return succeeded(c.updateModule("o1", "d1", module, false));
         }},
        {"listAlerts", [](ApiClient &c) { return succeeded(c.listAlerts("o1")); }},
        {"acknowledgeAlert", [](ApiClient &c) { return succeeded(c.acknowledgeAlert("o1", "a1")); }},
        {"updateMember",
         [](ApiClient &c) { return succeeded(c.updateMember("o1", "m1", "r1", "suspended")); }},
        {"inviteMember", [](ApiClient &c) { return succeeded(c.inviteMember("o1", "b@c.de", "r2")); }},
        {"revokeInvitation", [](ApiClient &c) { return succeeded(c.revokeInvitation("o1", "i1")); }},
        {"acceptInvitation", [](ApiClient &c) { return succeeded(c.acceptInvitation("t1")); }},
        {"declineInvitation", [](ApiClient &c) { return succeeded(c.declineInvitation("t1")); }},
        {"removeMember", [](ApiClient &c) { return succeeded(c.removeMember("o1", "m1")); }},
        {"leaveOrganization", [](ApiClient &c) { return succeeded(c.leaveOrganization("o1")); }},
        {"updateOrganization", [](ApiClient &c) { return succeeded(c.updateOrganization("o1", "Neu")); }},
        {"createRegistrationCode",
         [](ApiClient &c) { return succeeded(c.createRegistrationCode("o1", "PC 7")); }},
        {"revokeRegistrationCode",
         [](ApiClient &c) { return succeeded(c.revokeRegistrationCode("o1", "c1")); }},
        {"createReport", [](ApiClient &c) { return succeeded(c.createReport("o1", reportRequest())); }},
        {"downloadReport", [](ApiClient &c) { return succeeded(c.downloadReport("o1", "r1")); }},
        {"createReportSchedule",
         [](ApiClient &c) { return succeeded(c.createReportSchedule("o1", scheduleRequest())); }},
        {"updateReportSchedule",
         [](ApiClient &c) {
             // A partial update: the single field given is the whole body, so the other schedule
             // fields are not mentioned to the service.
             return succeeded(c.updateReportSchedule("o1", "s1", JsonBody{{"is_enabled", false}}));
         }},
        {"createRemoteAction",
         [](ApiClient &c) { return succeeded(c.createRemoteAction("o1", actionRequest())); }},
        {"approveRemoteAction", [](ApiClient &c) { return succeeded(c.approveRemoteAction("o1", "x1")); }},
        {"cancelRemoteAction", [](ApiClient &c) { return succeeded(c.cancelRemoteAction("o1", "x1")); }},
        {"refresh", [](ApiClient &c) { return succeeded(c.refresh()); }},
        {"identifier as one segment",
         [](ApiClient &c) { return succeeded(c.revokeInvitation("o1", "../../users/me")); }},
    };
    return ops;
}

} // namespace

// Drives ApiClient against a fake transport and an in-memory credential store, so each test can
// script the answers and then inspect what was sent and what was kept. Qt Test runs every private
// slot as a test, repeating it for each row of the matching _data slot, and calls init() before
// each run. The client works on the fixture's transport and token store, so a test sets
// transport.respond before the client sends anything.
class TestApiClient : public QObject
{
    Q_OBJECT

    Fakes::Transport transport;
    // Tests reach into this store directly: they plant tokens with hold(), make it fail through
    // storeFails and loadFails, and read the clears counter. It is declared before tokens because
    // the TokenStore works on it and must be destroyed first.
    MemoryCredentialStore credentials;
    // Held by pointer so that init() can replace it with a fresh one for every run.
    std::unique_ptr<TokenStore> tokens;

    // Creates a client that has not signed in. Failure ends in qFatal() because QVERIFY returns
    // without a value and so cannot be used in a function that returns something.
    std::shared_ptr<ApiClient> makeClient(const QString &address = QStringLiteral("https://api.example.test"))
    {
        auto client = ApiClient::create(address, transport, *tokens);
        if (!client.ok())
            qFatal("client: %s", qPrintable(client.failure().message));
        return client.value();
    }

    // Returns a client that has logged in through whatever transport.respond is set to at that
    // moment, so the caller must assign a service that accepts the login first. The tokens then
    // depend on the service: "stale" and "first" from expiringService, "access" and "stored" from
    // acceptingService.
    std::shared_ptr<ApiClient> signedInClient()
    {
        auto client = makeClient();
        const auto login = awaitTask(client->login("anna@example.test", "pw"));
        if (!login.ok())
            qFatal("login: %s", qPrintable(login.failure().message));
        // Forgets the login traffic, so that tests can count requests from zero and take
        // sent.first() as the request under test. The store's clears counter is left alone.
        transport.sent.clear();
        credentials.stores = 0;
        return client;
    }

private slots:
    // Restores the starting state before each test and each data row. The store is emptied before
    // the new TokenStore is built on it, so no token from an earlier run can be seen. The service
    // is unset as well, which leaves each test to name its own.
    void init()
    {
        transport.sent.clear();
        transport.respond = nullptr;
        credentials = MemoryCredentialStore();
        tokens = std::make_unique<TokenStore>(credentials);
    }

    void addressIsValidatedAtConstruction()
    {
        // The blanks around the address are harmless; it is refused for plain http to a remote
        // host, and an address in a private network counts as remote. The refusal comes from
        // create() itself, before any request.
        const auto refused = ApiClient::create(" http://192.168.1.5 ", transport, *tokens);
        QVERIFY(!refused.ok());
        QCOMPARE(refused.failure().kind, Failure::Kind::Address);
        QCOMPARE(refused.failure().message,
                 QStringLiteral("Für entfernte Server ist eine HTTPS-Adresse erforderlich."));

        transport.respond = acceptingService;
        auto client = makeClient(QStringLiteral("  https://Example.test/tessivo/ "));
        QCOMPARE(client->baseUrl(), QStringLiteral("https://example.test/tessivo"));
        QVERIFY(!client->accessToken());
        QVERIFY(awaitTask(client->listOrganizations()).ok());
        // The path of the base address is kept and the API prefix is appended to it, rather than
        // replacing it.
        QCOMPARE(transport.sent.at(0).url.toString(),
                 QStringLiteral("https://example.test/tessivo/api/v1/organizations"));
    }

    // One row per request: the key into operations(), then the method, path and body expected on
    // the wire. Bodies are compared as text, so the order of the keys and the way null is written
    // count as well.
    void requestsGoOutAsTheServiceExpects_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body"); // empty: no body at all

        const QString o = QStringLiteral("/api/v1/organizations/o1");
        // The code is passed as " 123456 " and must arrive trimmed. The client adds client_name
        // itself.
        QTest::newRow("login")
            << "login" << QByteArray("POST") << "/api/v1/auth/login"
            << QByteArray(
                   R"({"email":"a@b.de","password":"pw","client_name":"Tessivo Control","mfa_code":"123456"})");
        // A code of blanks is empty after trimming, and then the mfa_code key is missing
        // altogether instead of being sent as an empty string.
        QTest::newRow("login blank code")
            << "login blank code" << QByteArray("POST") << "/api/v1/auth/login"
            << QByteArray(R"({"email":"a@b.de","password":"pw","client_name":"Tessivo Control"})");
        QTest::newRow("register") << "register" << QByteArray("POST") << "/api/v1/auth/register"
                                  << QByteArray(
                                         R"({"email":"a@b.de","password":"pw","display_name":"Anna"})");
        QTest::newRow("requestPasswordReset")
            << "requestPasswordReset" << QByteArray("POST") << "/api/v1/auth/password/forgot"
            << QByteArray(R"({"email":"a@b.de"})");
        QTest::newRow("resetPassword")
            << "resetPassword" << QByteArray("POST") << "/api/v1/auth/password/reset"
            << QByteArray(R"({"token":"t1","new_password":"neu"})");
        QTest::newRow("verifyEmail") << "verifyEmail" << QByteArray("POST") << "/api/v1/auth/email/verify"
                                     << QByteArray(R"({"token":"t1"})");
        QTest::newRow("resendEmailVerification")
            << "resendEmailVerification" << QByteArray("POST") << "/api/v1/auth/email/resend"
            << QByteArray(R"({"email":"a@b.de"})");
        // The caller passes no token; logout() takes the "stored" one that the login put into the
        // credential store.
        QTest::newRow("logout") << "logout" << QByteArray("POST") << "/api/v1/auth/logout"
                                << QByteArray(R"({"refresh_token":"stored"})");
        // The confirmation word is supplied by the client, and the call's second argument becomes
        // delete_owned_organizations.
        QTest::newRow("deleteAccount")
            << "deleteAccount" << QByteArray("DELETE") << "/api/v1/users/me"
            << QByteArray(R"({"password":"pw","confirmation":"DELETE","delete_owned_organizations":true})");
        QTest::newRow("listOrganizations")
            << "listOrganizations" << QByteArray("GET") << "/api/v1/organizations" << QByteArray();
        QTest::newRow("createOrganization") << "createOrganization" << QByteArray("POST")
                                            << "/api/v1/organizations" << QByteArray(R"({"name":"Neu"})");
        QTest::newRow("updateModule")
            << "updateModule" << QByteArray("PATCH") << o + "/devices/d1/modules/system.cpu"
            << QByteArray(R"({"is_enabled":false,"settings":{"interval":60}})");
        // The limit belongs to the client's request; the caller only names the organization.
        QTest::newRow("listAlerts") << "listAlerts" << QByteArray("GET") << o + "/alert-events?limit=200"
                                    << QByteArray();
        // The note is a fixed text of the client, as it is for approving and cancelling a remote
        // action further down.
        QTest::newRow("acknowledgeAlert")
            << "acknowledgeAlert" << QByteArray("POST") << o + "/alert-events/a1/acknowledge"
            << QByteArray(R"({"note":"In Tessivo Control bestätigt"})");
        QTest::newRow("updateMember") << "updateMember" << QByteArray("PATCH") << o + "/members/m1"
                                      << QByteArray(R"({"role_id":"r1","status":"suspended"})");
        QTest::newRow("inviteMember") << "inviteMember" << QByteArray("POST") << o + "/invitations"
                                      << QByteArray(R"({"email":"b@c.de","role_id":"r2"})");
        QTest::newRow("revokeInvitation")
            << "revokeInvitation" << QByteArray("DELETE") << o + "/invitations/i1" << QByteArray();
        QTest::newRow("acceptInvitation")
            << "acceptInvitation" << QByteArray("POST") << "/api/v1/auth/invitations/accept"
            << QByteArray(R"({"token":"t1"})");
        QTest::newRow("declineInvitation")
            << "declineInvitation" << QByteArray("POST") << "/api/v1/auth/invitations/decline"
            << QByteArray(R"({"token":"t1"})");
        QTest::newRow("removeMember")
            << "removeMember" << QByteArray("DELETE") << o + "/members/m1" << QByteArray();
        // A POST without a body: hasBody must be false, and there must be no Content-Type either.
        QTest::newRow("leaveOrganization")
            << "leaveOrganization" << QByteArray("POST") << o + "/leave" << QByteArray();
        QTest::newRow("updateOrganization")
            << "updateOrganization" << QByteArray("PATCH") << o << QByteArray(R"({"name":"Neu"})");
        QTest::newRow("createRegistrationCode")
            << "createRegistrationCode" << QByteArray("POST") << o + "/agent-registration-codes"
            << QByteArray(R"({"device_name":"PC 7"})");
        QTest::newRow("revokeRegistrationCode") << "revokeRegistrationCode" << QByteArray("DELETE")
                                                << o + "/agent-registration-codes/c1" << QByteArray();
        // The undefined "title" from reportRequest() has vanished, while "device_id" is still
        // there as null.
        QTest::newRow("createReport: absent left out, null kept")
            << "createReport" << QByteArray("POST") << o + "/reports"
            << QByteArray(
                   R"({"kind":"time_range","device_id":null,"starts_at":"2026-01-01T00:00:00.000Z","ends_at":"2026-01-08T00:00:00.000Z","parameters":{}})");
        QTest::newRow("downloadReport")
            << "downloadReport" << QByteArray("GET") << o + "/reports/r1/download" << QByteArray();
        QTest::newRow("createReportSchedule")
            << "createReportSchedule" << QByteArray("POST") << o + "/report-schedules"
            << QByteArray(
                   R"({"name":"Woche","kind":"events","device_id":null,"frequency":"weekly","timezone":"UTC","period_days":7,"run_hour":7,"run_minute":0,"weekday":1,"day_of_month":null,"parameters":{},"is_enabled":true})");
        QTest::newRow("updateReportSchedule")
            << "updateReportSchedule" << QByteArray("PATCH") << o + "/report-schedules/s1"
            << QByteArray(R"({"is_enabled":false})");
        // "d1" appears in the path and no longer in the body. The remaining entries keep their
        // order.
        QTest::newRow("createRemoteAction: device into the path")
            << "createRemoteAction" << QByteArray("POST") << o + "/devices/d1/remote-actions"
            << QByteArray(
                   R"({"action_type":"service.restart","parameters":{"service_name":"nginx"},"reason":"Hängt","confirmation":"CONFIRM"})");
        QTest::newRow("approveRemoteAction")
            << "approveRemoteAction" << QByteArray("POST") << o + "/remote-actions/x1/approve"
            << QByteArray(R"({"note":"In Tessivo Control geprüft und freigegeben"})");
        QTest::newRow("cancelRemoteAction")
            << "cancelRemoteAction" << QByteArray("POST") << o + "/remote-actions/x1/cancel"
            << QByteArray(R"({"note":"In Tessivo Control abgebrochen"})");
        QTest::newRow("refresh") << "refresh" << QByteArray("POST") << "/api/v1/auth/refresh"
                                 << QByteArray(R"({"refresh_token":"stored"})");
        // The identifier "../../users/me" contains slashes and dots that would change the path if
        // inserted as they are. Encoded as "..%2F..%2Fusers%2Fme" it stays a single segment below
        // /invitations/, so the DELETE cannot end up at another resource.
        QTest::newRow("identifier as one segment") << "identifier as one segment" << QByteArray("DELETE")
                                                   << o + "/invitations/..%2F..%2Fusers%2Fme" << QByteArray();
    }
    // Runs one operation from the table and checks the single request it causes. Signing in first
    // gives the client both an access token for the header and a stored refresh token for the
    // logout and refresh rows.
    void requestsGoOutAsTheServiceExpects()
    {
        QFETCH(QString, operation);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QByteArray, body);

        transport.respond = acceptingService;
        auto client = signedInClient();
        QVERIFY(awaitTask(operations().value(operation)(*client)));

        // With a service that accepts everything there is no reason for a renewal or a repetition,
        // so a second request would be an error.
        QCOMPARE(transport.sent.size(), 1);
        const HttpRequest &sent = transport.sent.first();
        QCOMPARE(sent.method, method);
        QCOMPARE(pathOf(sent), path);
        // An empty expected body means that none may be sent, which differs from sending one of
        // zero length.
        QCOMPARE(sent.hasBody, !body.isEmpty());
        // Compared as strings so that umlauts stay readable when a row fails.
        if (!body.isEmpty())
            QCOMPARE(QString::fromUtf8(sent.body), QString::fromUtf8(body));
        // The standard headers on every request, download and refresh included.
        QCOMPARE(header(sent, "Accept"), QByteArray("application/json"));
        // For a request without a body the expected value is empty, which header() also returns
        // when the header is missing.
        QCOMPARE(header(sent, "Content-Type"),
                 body.isEmpty() ? QByteArray() : QByteArray("application/json"));
        // The client is already signed in, so the login and registration rows carry the token too.
        // In the logout row it must be read before the session is forgotten.
        QCOMPARE(header(sent, "Authorization"), QByteArray("Bearer access"));
        QCOMPARE(headerCount(sent, "Accept"), 1);
    }

    void noAuthorizationBeforeSignIn()
    {
        transport.respond = acceptingService;
        auto client = makeClient();
        QVERIFY(awaitTask(client->requestPasswordReset("a@b.de")).ok());
        // Counted rather than read, because header() could not tell an empty Authorization header
        // from none.
        QCOMPARE(headerCount(transport.sent.first(), "Authorization"), 0);
    }

    void callerHeadersAreKeptButStandardOnesWin()
    {
        transport.respond = acceptingService;
        auto client = makeClient();
        RequestOptions options;
        // "X-Trace" is foreign to the client and must pass through. The lower-case "accept"
        // collides with the client's own Accept and has to be replaced regardless of case;
        // otherwise both would go out and the count below would be 2.
        options.headers = {{"X-Trace", "1"}, {"accept", "text/html"}};
        QVERIFY(awaitTask(client->execute("/organizations", options)).ok());
        const HttpRequest &sent = transport.sent.first();
        QCOMPARE(header(sent, "X-Trace"), QByteArray("1"));
        QCOMPARE(headerCount(sent, "Accept"), 1);
        QCOMPARE(header(sent, "Accept"), QByteArray("application/json"));
    }

    // A login splits its answer: the access token is held by the client, the refresh token goes to
    // the credential store, and the caller gets both along with the lifetime.
    void loginKeepsTokens()
    {
        transport.respond = acceptingService;
        auto client = makeClient();
        const auto result = awaitTask(client->login("a@b.de", "pw"));
        QVERIFY(result.ok());
        QCOMPARE(result->accessToken, QStringLiteral("access"));
        QCOMPARE(result->refreshToken, QStringLiteral("stored"));
        QCOMPARE(result->expiresIn, 900.0);
        QCOMPARE(client->accessToken(), std::optional<QString>("access"));
        QCOMPARE(credentials.refreshToken(), std::optional<QString>("stored"));
    }

    void loginFailsWhenTheTokenCannotBeStored()
    {
        transport.respond = acceptingService;
        // Set before the login, so the service accepts the sign-in and only the saving of the
        // refresh token fails.
        credentials.storeFails
            = Failure::host(QStringLiteral("Der Anmeldeschlüssel konnte nicht gespeichert werden."));
        auto client = makeClient();
        const auto result = awaitTask(client->login("a@b.de", "pw"));
        QVERIFY(!result.ok());
        // The console's own words (the store's bare text is never shown), and
        // the issued session is ended on the service at once.
        QVERIFY(result.failure().hasMessage());
        QVERIFY(result.failure().message.contains(QStringLiteral("Schlüsselspeicher")));
        // The token to revoke never reached the store, so the logout has to take it from the login
        // answer. Without this request a session that nobody can use any more would stay open on
        // the service.
        const auto logouts = transport.sentTo("/auth/logout");
        QCOMPARE(logouts.size(), 1);
        QCOMPARE(logouts.at(0).body, QByteArray(R"({"refresh_token":"stored"})"));
        // A login that fails at this late step must not leave the client half signed in.
        QVERIFY(!client->accessToken());
    }

    // Five requests all meet a 401 with the same stale token and must wait for one common renewal.
    // As the refresh token is replaced on use, a second renewal with "first" would present a token
    // that is no longer current.
    void concurrentExpiredRequestsShareOneRefresh()
    {
        transport.respond = expiringService;
        auto client = signedInClient();

        // QCoro tasks begin running when they are called, so all five are under way before the
        // first is awaited. Each uses its own organization, o0 to o4, so that its two attempts can
        // be told apart from the others'.
        std::vector<QCoro::Task<Result<QJsonArray>>> running;
        for (int i = 0; i < 5; ++i)
            running.push_back(client->listAlerts(QStringLiteral("o%1").arg(i)));
        for (auto &task : running)
            QVERIFY(awaitTask(task).ok());

        QCOMPARE(transport.sentTo("/auth/refresh").size(), 1);
        // The renewal spends the token from the login; "rotated" exists only once its answer is
        // there.
        QCOMPARE(transport.sentTo("/auth/refresh").first().body, QByteArray(R"({"refresh_token":"first"})"));
        for (int i = 0; i < 5; ++i) {
            const auto sent = transport.sentTo(QStringLiteral("/o%1/alert-events?limit=200").arg(i));
            QCOMPARE(sent.size(), 2); // the first try and exactly one repetition
            // The first try carries the old token and the repetition the new one, so the header
            // has to be built again for the repetition.
            QCOMPARE(header(sent.at(0), "Authorization"), QByteArray("Bearer stale"));
            QCOMPARE(header(sent.at(1), "Authorization"), QByteArray("Bearer fresh"));
        }
        QCOMPARE(client->accessToken(), std::optional<QString>("fresh"));
        QCOMPARE(credentials.refreshToken(), std::optional<QString>("rotated"));
    }

    void requestAfterARenewalRepeatsWithoutRefreshingAgain()
    {
        // A request sent with the old token whose 401 arrives after another
        // request already renewed it repeats with the new token.
        transport.respond = expiringService;
        auto client = signedInClient();
        auto early = client->listAlerts("o1");
        // Awaiting this request to its end includes its 401, the renewal and the repetition.
        // "fresh" is therefore in place before the request for o2 is made, and the refresh count
        // stays at 1.
        QVERIFY(awaitTask(early).ok());
        transport.respond = [](const HttpRequest &r) { return expiringService(r); };
        QVERIFY(awaitTask(client->listAlerts("o2")).ok());
        QCOMPARE(transport.sentTo("/auth/refresh").size(), 1);
    }

    // Here the service goes on answering 401 even to the renewed token. The request is tried with
    // "stale", renewed once, tried with "fresh" and then given up; without that bound the two
    // would renew and repeat for ever.
    void secondUnauthorizedAnswerFailsWithoutAnotherRefresh()
    {
        transport.respond = [](const HttpRequest &request) -> Result<HttpResponse> {
            if (pathOf(request).endsWith(QLatin1StringView("/auth/refresh")))
                return answer(200, R"({"data":{"access_token":"fresh","refresh_token":"rotated"}})");
            if (pathOf(request).endsWith(QLatin1StringView("/auth/login")))
                return answer(200, R"({"data":{"access_token":"stale","refresh_token":"first"}})");
            return answer(401, Unauthorized);
        };
        auto client = signedInClient();
        const auto result = awaitTask(client->listOrganizations());
        QVERIFY(!result.ok());
        // The caller sees the service's last answer as an ordinary API failure, with its status
        // and message, not a special error about the renewal.
        QCOMPARE(result.failure().kind, Failure::Kind::Api);
        QCOMPARE(result.failure().status, 401);
        QCOMPARE(result.failure().message, QStringLiteral("Sitzung abgelaufen."));
        QCOMPARE(transport.sentTo("/auth/refresh").size(), 1);
        QCOMPARE(transport.sentTo("/organizations").size(), 2);
    }

    void unauthorizedSignInIsNeverRefreshed()
    {
        // A usable refresh token for this very server is planted, so a renewal would be possible.
        // That makes the single request counted below meaningful: the client refrains although it
        // could refresh.
        credentials.hold(QStringLiteral("https://api.example.test"), QStringLiteral("left-over"));
        transport.respond = [](const HttpRequest &) -> Result<HttpResponse> {
            return answer(
                401,
                R"({"error":{"message":"E-Mail oder Passwort ist falsch.","code":"invalid_credentials"}})");
        };
        auto client = makeClient();
        const auto result = awaitTask(client->login("a@b.de", "falsch"));
        QVERIFY(!result.ok());
        QCOMPARE(result.failure().status, 401);
        QCOMPARE(result.failure().message, QStringLiteral("E-Mail oder Passwort ist falsch."));
        QCOMPARE(result.failure().code, QJsonValue("invalid_credentials"));
        // A 401 to a login means wrong credentials. Renewing an old session and repeating the
        // login would not help and could hide the real message.
        QCOMPARE(transport.sent.size(), 1);
        QVERIFY(!client->accessToken());
    }

    // With no refresh token there is nothing to renew with, so the first 401 is final and its
    // message is passed on unchanged.
    void unauthorizedWithNothingStoredFailsWithoutRefresh()
    {
        transport.respond = expiringService;
        auto client = makeClient();
        const auto result = awaitTask(client->listOrganizations());
        QVERIFY(!result.ok());
        QCOMPARE(result.failure().status, 401);
        QCOMPARE(result.failure().message, QStringLiteral("Sitzung abgelaufen."));
        QCOMPARE(transport.sent.size(), 1);
    }

    void failedRefreshEndsTheRequest_data()
    {
        // How the renewal fails; whether that ends the session (token
        // forgotten, the rejection handler called).
        QTest::addColumn<QString>("refreshFails");
        QTest::addColumn<bool>("sessionEnds");
        // The number is turned into the status of the refresh answer. Only an answer in which the
        // service refuses the renewal (401 or 400) ends the session; a 503, a dead connection or a
        // locked store may pass, so the token is kept for a later attempt.
        QTest::newRow("service refuses the token (401)") << "401" << true;
        QTest::newRow("service refuses the request (400)") << "400" << true;
        QTest::newRow("service error (503)") << "503" << false;
        QTest::newRow("server unreachable") << "transport" << false;
        QTest::newRow("credential store cannot be read") << "store" << false;
    }
    // Lets the renewal fail in the way the row names, while every other request still goes to
    // expiringService. The flow is a 401 with "stale", an attempt to renew, then the failure of
    // the original request.
    void failedRefreshEndsTheRequest()
    {
        QFETCH(QString, refreshFails);
        QFETCH(bool, sessionEnds);
        transport.respond = [refreshFails](const HttpRequest &request) -> Result<HttpResponse> {
            if (!pathOf(request).endsWith(QLatin1StringView("/auth/refresh")))
                return expiringService(request);
            if (refreshFails == QLatin1String("transport"))
                return Failure::transport(QStringLiteral("Der Server ist nicht erreichbar."));
            // For the rows "401", "400" and "503" the text is the status itself. The "store" row
            // does not get this far, since no refresh is sent when the token cannot be read.
            return answer(refreshFails.toInt(),
                          R"({"error":{"message":"Anmeldung abgelaufen.","code":"invalid_refresh_token"}})");
        };
        auto client = signedInClient();
        int rejections = 0;
        client->setSessionRejectedHandler([&rejections] { ++rejections; });
        const bool storeFails = refreshFails == QLatin1String("store");
        // Switched on only after signing in, because the login has to succeed and leave "first" in
        // the store.
        if (storeFails)
            credentials.loadFails = Failure::host(QStringLiteral("Schlüsselbund gesperrt."));

        const auto result = awaitTask(client->listOrganizations());
        QVERIFY(!result.ok());
        if (storeFails) {
            QCOMPARE(result.failure().kind, Failure::Kind::Host);
            QCOMPARE(transport.sentTo("/auth/refresh").size(), 0);
        } else {
            QCOMPARE(transport.sentTo("/auth/refresh").size(), 1);
        }
        // Without a new token a repetition would only earn another 401, so the request goes out
        // once.
        QCOMPARE(transport.sentTo("/organizations").size(), 1);
        QCOMPARE(rejections, sessionEnds ? 1 : 0);
        // If the session ended the token must be gone; in the other rows the untouched "first"
        // must still be there.
        QCOMPARE(credentials.refreshToken(), sessionEnds ? std::nullopt : std::optional<QString>("first"));
        // The failed renewal leaves the access token in place in every row, even where the session
        // ends and the stored token is cleared.
        QCOMPARE(client->accessToken(), std::optional<QString>("stale"));
    }

    // The address a token is stored with is compared as a whole, path included, so a different
    // path on the same host counts as another server.
    void tokenOfAnotherServerIsNeverSent_data()
    {
        QTest::addColumn<QString>("storedFor");
        QTest::newRow("another server") << "https://other.example.test";
        QTest::newRow("another path on the same host") << "https://api.example.test/other";
        QTest::newRow("no server (stored by an earlier version)") << "";
    }
    // The client must treat a token held for a different address as if nothing were stored, both
    // when renewing and when signing out. The service would answer 401, but it must not be asked
    // at all.
    void tokenOfAnotherServerIsNeverSent()
    {
        QFETCH(QString, storedFor);
        credentials.hold(storedFor, QStringLiteral("foreign"));
        transport.respond
            = [](const HttpRequest &) -> Result<HttpResponse> { return answer(401, Unauthorized); };
        auto client = makeClient();

        const auto refreshed = awaitTask(client->refresh());
        QVERIFY(refreshed.ok());
        // Having nothing to renew is no failure: refresh() succeeds with the value false.
        QVERIFY(!refreshed.value());
        QVERIFY(awaitTask(client->logout()).ok());
        QVERIFY(transport.sent.isEmpty());
        // Not this client's to spend or to forget.
        QCOMPARE(credentials.refreshToken(), std::optional<QString>("foreign"));
        // Even the sign-out leaves the foreign token alone, although logout() clears this client's
        // own.
        QCOMPARE(credentials.clears, 0);
    }

    // The token is saved under the normalised address, not the one typed. Otherwise a different
    // spelling, such as a capital letter or a final slash, would make the client take its own
    // token for a foreign one.
    void tokensAreStoredWithTheirServer()
    {
        transport.respond = expiringService;
        auto client = makeClient(QStringLiteral(" https://API.example.test/tessivo/ "));
        QVERIFY(awaitTask(client->login("anna@example.test", "pw")).ok());
        QCOMPARE(credentials.server(), QStringLiteral("https://api.example.test/tessivo"));
    }

    // The message is the service's own if there is one, else a general text with the status in
    // brackets. The code is passed on as the JSON value it was, and is undefined when the answer
    // has none.
    void failedAnswersBecomeApiFailures_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QJsonValue>("code");
        QTest::newRow("plain text 502")
            << 502 << QByteArray("Bad Gateway") << "Die Anfrage ist fehlgeschlagen (502)."
            << QJsonValue(QJsonValue::Undefined);
        QTest::newRow("empty body") << 503 << QByteArray() << "Die Anfrage ist fehlgeschlagen (503)."
                                    << QJsonValue(QJsonValue::Undefined);
        QTest::newRow("error without message")
            << 500 << QByteArray(R"({"error":{"code":"internal"}})")
            << "Die Anfrage ist fehlgeschlagen (500)." << QJsonValue("internal");
        // A null message counts as missing and gets the general text, but the code beside it is
        // still used.
        QTest::newRow("null message") << 409 << QByteArray(R"({"error":{"message":null,"code":"conflict"}})")
                                      << "Die Anfrage ist fehlgeschlagen (409)." << QJsonValue("conflict");
        QTest::newRow("service message")
            << 422 << QByteArray(R"({"error":{"message":"Name fehlt.","code":"validation_failed"}})")
            << "Name fehlt." << QJsonValue("validation_failed");
        // Messages that are not strings are shown as text rather than dropped: 42 becomes "42",
        // false becomes "false", and an object becomes its compact JSON.
        QTest::newRow("number message")
            << 400 << QByteArray(R"({"error":{"message":42}})") << "42" << QJsonValue(QJsonValue::Undefined);
        QTest::newRow("boolean message") << 400 << QByteArray(R"({"error":{"message":false}})") << "false"
                                         << QJsonValue(QJsonValue::Undefined);
        QTest::newRow("object message") << 400 << QByteArray(R"({"error":{"message":{"de":"x"}}})")
                                        << R"({"de":"x"})" << QJsonValue(QJsonValue::Undefined);
        // Anything outside the 2xx range is a failure, even a redirection status without a body.
        QTest::newRow("3xx is no success") << 304 << QByteArray() << "Die Anfrage ist fehlgeschlagen (304)."
                                           << QJsonValue(QJsonValue::Undefined);
    }
    void failedAnswersBecomeApiFailures()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        QFETCH(QJsonValue, code);
        // Capturing by reference works because the call is awaited in this function, while status
        // and body are still alive.
        transport.respond = [&](const HttpRequest &) -> Result<HttpResponse> { return answer(status, body); };
        auto client = makeClient();
        const auto result = awaitTask(client->createOrganization("Neu"));
        QVERIFY(!result.ok());
        QCOMPARE(result.failure().kind, Failure::Kind::Api);
        QCOMPARE(result.failure().name(), QStringLiteral("ApiRequestError"));
        QCOMPARE(result.failure().status, status);
        QCOMPARE(result.failure().message, message);
        QCOMPARE(result.failure().code, code);
    }

    void successStatusesOtherThan200Succeed()
    {
        transport.respond = [](const HttpRequest &) -> Result<HttpResponse> {
            // 201 instead of 200: success is decided by the range, and the data is read in the
            // same way.
            return answer(201, R"({"data":{"id":"o9","name":"Neu"}})");
        };
        auto client = makeClient();
        const auto result = awaitTask(client->createOrganization("Neu"));
        QVERIFY(result.ok());
        QCOMPARE(result->value("id").toString(), QStringLiteral("o9"));
    }

    // Answers with status 200 that still cannot be used. The kind travels as an int so that the
    // enum need not be a registered type for the test column.
    void unreadableSuccessAnswersFail_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("kind");
        QTest::newRow("html") << QByteArray("<html>ok</html>") << int(Failure::Kind::Parse);
        QTest::newRow("empty") << QByteArray() << int(Failure::Kind::Parse);
        QTest::newRow("truncated") << QByteArray(R"({"data": [)") << int(Failure::Kind::Parse);
        // Valid JSON, but createOrganization() needs an object in "data" and gets a list, which
        // counts as unreadable too.
        QTest::newRow("data of the wrong kind") << QByteArray(R"({"data": []})") << int(Failure::Kind::Parse);
    }
    void unreadableSuccessAnswersFail()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, kind);
        transport.respond = [&](const HttpRequest &) -> Result<HttpResponse> { return answer(200, body); };
        auto client = makeClient();
        const auto result = awaitTask(client->createOrganization("Neu"));
        QVERIFY(!result.ok());
        QCOMPARE(int(result.failure().kind), kind);
        QVERIFY(!result.failure().message.isEmpty());
    }

    // When no answer arrives at all, the transport's failure keeps its kind and its text. The
    // client must not dress it up as an API failure, since there is no status to report.
    void transportFailuresPassUnchanged()
    {
        transport.respond = [](const HttpRequest &) -> Result<HttpResponse> {
            return Failure::transport(QStringLiteral("Der Server ist nicht erreichbar."));
        };
        auto client = makeClient();
        const auto result = awaitTask(client->listOrganizations());
        QVERIFY(!result.ok());
        QCOMPARE(result.failure().kind, Failure::Kind::Transport);
        QCOMPARE(result.failure().message, QStringLiteral("Der Server ist nicht erreichbar."));
    }

    void downloadGivesTheBodyBytes()
    {
        transport.respond = acceptingService;
        auto client = signedInClient();
        const auto result = awaitTask(client->downloadReport("o1", "r1"));
        QVERIFY(result.ok());
        // The same bytes the fake service sent, although they are not JSON and would be a parse
        // failure in any other operation.
        QCOMPARE(*result, QByteArray("%PDF-1.4"));
    }

    void logoutWithNothingStoredSendsNothing()
    {
        transport.respond = acceptingService;
        auto client = signedInClient();
        // Removes the token behind the client's back, so that the access token is still held but
        // nothing is left to revoke. Signing out then succeeds without a request and forgets the
        // access token.
        credentials.token.reset();
        QVERIFY(awaitTask(client->logout()).ok());
        QCOMPARE(transport.sent.size(), 0);
        QVERIFY(!client->accessToken());
    }

    void logoutClearsTheStoreEvenWhenItFails_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("accepted") << 200;
        QTest::newRow("refused") << 500;
    }
    void logoutClearsTheStoreEvenWhenItFails()
    {
        QFETCH(int, status);
        transport.respond = acceptingService;
        auto client = signedInClient();
        // The service is replaced after the login, so that the row's status applies to the logout
        // alone.
        transport.respond = [&](const HttpRequest &) -> Result<HttpResponse> {
            return answer(status, status == 200 ? QByteArray(R"({"data":null})") : QByteArray("kaputt"));
        };
        const auto result = awaitTask(client->logout());
        QCOMPARE(result.ok(), status == 200);
        // The stored token is cleared exactly once in both rows, so a service that is down cannot
        // keep a user's refresh token on this machine.
        QVERIFY(!credentials.refreshToken());
        QCOMPARE(credentials.clears, 1);
        // A refused sign-out keeps the access token; an accepted one forgets it.
        QCOMPARE(client->accessToken().has_value(), status != 200);
    }

    // The logout itself meets an expired access token. Its first try sends "first" and gets a 401,
    // the renewal stores "rotated", and the repetition must send "rotated". Repeating the old body
    // would revoke a token already replaced and leave the new session open.
    void logoutAfterRenewalRevokesTheRenewedToken()
    {
        transport.respond = expiringService;
        auto client = signedInClient();
        transport.respond = [](const HttpRequest &request) -> Result<HttpResponse> {
            // Unlike acceptingService, this logout demands the renewed token, which forces the
            // detour through a refresh.
            if (pathOf(request).endsWith(QLatin1StringView("/auth/logout")))
                return header(request, "Authorization") == "Bearer fresh" ? answer(200, R"({"data":null})")
                                                                          : answer(401, Unauthorized);
            return expiringService(request);
        };
        QVERIFY(awaitTask(client->logout()).ok());
        const auto logouts = transport.sentTo("/auth/logout");
        QCOMPARE(logouts.size(), 2);
        QCOMPARE(logouts.at(0).body, QByteArray(R"({"refresh_token":"first"})"));
        QCOMPARE(logouts.at(1).body, QByteArray(R"({"refresh_token":"rotated"})"));
        QCOMPARE(transport.sentTo("/auth/refresh").size(), 1);
        QVERIFY(!credentials.refreshToken());
        QVERIFY(!client->accessToken());
    }

    void deleteAccountSignsOutOnlyOnSuccess_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("deleted") << 200;
        QTest::newRow("wrong password") << 403;
    }
    // Deleting an account ends the session only when the service has really done it. After a 403
    // for a wrong password both tokens must survive, so that the user stays signed in and can try
    // again.
    void deleteAccountSignsOutOnlyOnSuccess()
    {
        QFETCH(int, status);
        transport.respond = acceptingService;
        auto client = signedInClient();
        transport.respond = [&](const HttpRequest &) -> Result<HttpResponse> {
            return status == 200
                ? answer(200, R"({"data":null})")
                : answer(status, R"({"error":{"message":"Das Passwort ist falsch.","code":"forbidden"}})");
        };
        const auto result = awaitTask(client->deleteAccount("pw", false));
        QCOMPARE(result.ok(), status == 200);
        QCOMPARE(credentials.refreshToken().has_value(), status != 200);
        QCOMPARE(client->accessToken().has_value(), status != 200);
        if (status != 200)
            QCOMPARE(result.failure().message, QStringLiteral("Das Passwort ist falsch."));
    }

    // A client that never signed in can ask for a renewal without causing an error or any traffic;
    // the value false tells the caller that there is still no session.
    void refreshWithNothingStoredIsFalse()
    {
        transport.respond = acceptingService;
        auto client = makeClient();
        const auto result = awaitTask(client->refresh());
        QVERIFY(result.ok());
        QVERIFY(!result.value());
        QCOMPARE(transport.sent.size(), 0);
    }

    // A caller may drop its client while a request is running. The request has to hold the client
    // itself, because after the 401 it still needs it for the renewal and the repetition.
    void droppedClientFinishesItsRequest()
    {
        transport.respond = expiringService;
        auto client = signedInClient();
        auto running = client->listOrganizations();
        // A weak pointer observes the client without keeping it alive, so after the reset below
        // only the running request can be the owner.
        std::weak_ptr<ApiClient> watch = client;
        client.reset();
        QVERIFY(!watch.expired()); // kept by the request in flight
        QVERIFY(awaitTask(running).ok());
        // The last reference may be released a little after the result is there, so this keeps the
        // event loop turning until the client is gone. Should it never go, the request would be
        // leaking it.
        QTRY_VERIFY(watch.expired());
    }
};

// Provides main() with an event loop but no GUI, which is enough for the coroutines. The moc
// output is included after it because the Q_OBJECT class is defined in this source file and not in
// a header.
QTEST_GUILESS_MAIN(TestApiClient)
#include "tst_apiclient.moc"
