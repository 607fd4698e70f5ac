// test-links: tessivo_service
// Smoke test of the local reference service through its launcher, over real
// HTTP on loopback with a plain QNetworkAccessManager.
#include "ReferenceService.h"

#include <QDateTime>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
#include <QUrlQuery>
#include <QtTest>

namespace {

// What is left of a reply once it has been read. The status stays 0 when no HTTP status arrived,
// which is how a dropped connection shows.
struct Answer {
    int status = 0;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QByteArray contentType;
    QByteArray body;
    // Parses the body anew on each call. A body that is not a JSON object gives an empty object,
    // so callers can look up keys without checking first.
    QJsonObject json() const { return QJsonDocument::fromJson(body).object(); }
    // Undefined when the key is missing, which toObject() and toArray() turn into an empty object
    // or array.
    QJsonValue data() const { return json().value(QLatin1String("data")); }
};

} // namespace

// The tests share one service for the whole run, so tokens and log entries outlive the test that
// made them. Each test signs in for itself where it needs a token, and cleanup() takes back the
// settings that would disturb the next one.
class TestReferenceService : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void loginAnswersTokensOrGermanError_data();
    void loginAnswersTokensOrGermanError();
    void bearerIsCheckedAndExpiresOnDemand();
    void refreshRotatesTheRefreshToken();
    void permissionsGateEndpoints_data();
    void permissionsGateEndpoints();
    void faultsReplaceOrBreakAnswers();
    void logKeepsRequestsAsReceived();
    void seriesPointsLieInsideTheWindow();
    void reportDownloadIsTheStoredPdf();

private:
    Answer send(const QByteArray &method, const QString &path, const QJsonObject &body = {},
                const QString &token = {});
    QString login(const char *email, const char *password, QString *refreshToken = nullptr);

    std::unique_ptr<ReferenceService> m_service;
    QNetworkAccessManager m_network;
};

// Makes an asynchronous request look synchronous: it sends, runs a local event loop until the
// reply has finished or ten seconds have passed, and copies the result. It checks nothing itself,
// so that tests can expect failures too.
Answer TestReferenceService::send(const QByteArray &method, const QString &path, const QJsonObject &body,
                                  const QString &token)
{
    // The path may already carry an encoded query, since the whole text is parsed as one URL.
    QNetworkRequest request(QUrl(m_service->baseUrl() + QStringLiteral("/api/v1") + path));
    request.setRawHeader("Accept", "application/json");
    // An empty object means no body at all: neither the content type nor any payload is sent.
    if (!body.isEmpty())
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    if (!token.isEmpty())
        request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    const QByteArray payload
        = body.isEmpty() ? QByteArray() : QJsonDocument(body).toJson(QJsonDocument::Compact);
    // Takes the method as text, so one call serves GET and POST alike. The caller owns the reply,
    // here through the unique_ptr, which deletes it on return.
    std::unique_ptr<QNetworkReply> reply(m_network.sendCustomRequest(request, method, payload));
    QEventLoop loop;
    // Ends the wait after 10000 ms, so a reply that never finishes cannot hang the run. The loop
    // is the context object, so a timer still pending when the loop is destroyed calls nothing.
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A reply that has already finished does not emit the signal again, and the loop would then
    // wait for the timer.
    if (!reply->isFinished())
        loop.exec();
    Answer answer;
    // Without an HTTP answer the attribute is an invalid QVariant, and toInt() makes it 0.
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    answer.error = reply->error();
    answer.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    answer.body = reply->readAll();
    return answer;
}

// Returns the access token, and the refresh token through the pointer if one is given. A refused
// login is not reported here: the result is then empty, and send() leaves out the Authorization
// header for an empty token.
QString TestReferenceService::login(const char *email, const char *password, QString *refreshToken)
{
    const Answer answer = send("POST", QStringLiteral("/auth/login"),
                               {{QStringLiteral("email"), QLatin1String(email)},
                                {QStringLiteral("password"), QLatin1String(password)},
                                {QStringLiteral("client_name"), QStringLiteral("Tessivo Control")}});
    const QJsonObject data = answer.data().toObject();
    if (refreshToken)
        *refreshToken = data.value(QLatin1String("refresh_token")).toString();
    return data.value(QLatin1String("access_token")).toString();
}

// Runs once before all tests. A failed check here makes Qt Test skip the test functions, which
// could not work without the service.
void TestReferenceService::initTestCase()
{
    m_service = std::make_unique<ReferenceService>();
    QVERIFY2(m_service->isReady(), qPrintable(m_service->errorString()));
    // Scheme and host are fixed to plain HTTP on loopback, while the port is left open.
    QVERIFY(m_service->baseUrl().startsWith(QLatin1String("http://127.0.0.1:")));
}

// Runs after every test and data row, even a failed one. A fault rule or a lifetime of 2 left
// behind would break requests of later tests.
void TestReferenceService::cleanup()
{
    m_service->clearFaults();
    m_service->setAccessTokenLifetime(0);
}

// The code column stays empty for the rows with status 200, because the test reads it only for
// errors.
void TestReferenceService::loginAnswersTokensOrGermanError_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("mfaCode");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("code");
    QTest::newRow("owner") << ReferenceAccounts::ownerEmail << ReferenceAccounts::ownerPassword << QString()
                           << 200 << QString();
    QTest::newRow("wrong password") << ReferenceAccounts::ownerEmail << "falsch-falsch" << QString() << 401
                                    << "invalid_credentials";
    // The password is right in this row and the next one, so only the second factor can cause the
    // 401. The error code tells a missing factor from a wrong one.
    QTest::newRow("second factor missing") << ReferenceAccounts::mfaEmail << ReferenceAccounts::mfaPassword
                                           << QString() << 401 << "mfa_required";
    QTest::newRow("second factor wrong") << ReferenceAccounts::mfaEmail << ReferenceAccounts::mfaPassword
                                         << "000000" << 401 << "invalid_mfa_code";
    QTest::newRow("second factor given") << ReferenceAccounts::mfaEmail << ReferenceAccounts::mfaPassword
                                         << ReferenceAccounts::mfaCode << 200 << QString();
}

void TestReferenceService::loginAnswersTokensOrGermanError()
{
    QFETCH(QString, email);
    QFETCH(QString, password);
    QFETCH(QString, mfaCode);
    QFETCH(int, status);
    QFETCH(QString, code);
    QJsonObject body{{QStringLiteral("email"), email}, {QStringLiteral("password"), password}};
    // The key is left out rather than sent empty, which is what separates the missing factor from
    // the wrong one.
    if (!mfaCode.isEmpty())
        body.insert(QStringLiteral("mfa_code"), mfaCode);
    const Answer answer = send("POST", QStringLiteral("/auth/login"), body);
    QCOMPARE(answer.status, status);
    if (status == 200) {
        const QJsonObject data = answer.data().toObject();
        QVERIFY(!data.value(QLatin1String("access_token")).toString().isEmpty());
        QVERIFY(!data.value(QLatin1String("refresh_token")).toString().isEmpty());
        QVERIFY(data.value(QLatin1String("expires_in")).toDouble() > 0);
    } else {
        const QJsonObject error = answer.json().value(QLatin1String("error")).toObject();
        QCOMPARE(error.value(QLatin1String("code")).toString(), code);
        QVERIFY(!error.value(QLatin1String("message")).toString().isEmpty());
        // An error answer must not carry data next to the error.
        QVERIFY(!answer.json().contains(QLatin1String("data")));
    }
}

// Goes through the ways a bearer is refused: none given, unknown, used up and expired by command.
// Accepted requests in between show that the token itself was good.
void TestReferenceService::bearerIsCheckedAndExpiresOnDemand()
{
    QCOMPARE(send("GET", QStringLiteral("/users/me")).status, 401);
    QCOMPARE(send("GET", QStringLiteral("/users/me"), {}, QStringLiteral("at_unknown")).status, 401);

    const QString token = login(ReferenceAccounts::ownerEmail, ReferenceAccounts::ownerPassword);
    const Answer me = send("GET", QStringLiteral("/users/me"), {}, token);
    QCOMPARE(me.status, 200);
    QCOMPARE(me.data().toObject().value(QLatin1String("email")).toString(),
             QString(ReferenceAccounts::ownerEmail));

    // The lifetime counts requests, not seconds: with 2, the next two pass and the third gets 401.
    // The request made with this token before the setting does not count.
    m_service->setAccessTokenLifetime(2);
    QCOMPARE(send("GET", QStringLiteral("/users/me"), {}, token).status, 200);
    QCOMPARE(send("GET", QStringLiteral("/users/me"), {}, token).status, 200);
    QCOMPARE(send("GET", QStringLiteral("/users/me"), {}, token).status, 401);

    // A lifetime of 0 lifts the limit, so the fresh token can fail only through the explicit
    // expiry below.
    m_service->setAccessTokenLifetime(0);
    const QString fresh = login(ReferenceAccounts::ownerEmail, ReferenceAccounts::ownerPassword);
    QCOMPARE(send("GET", QStringLiteral("/organizations"), {}, fresh).status, 200);
    m_service->expireAccessTokens();
    const Answer expired = send("GET", QStringLiteral("/organizations"), {}, fresh);
    QCOMPARE(expired.status, 401);
    // The answer to an expired token must also bring a message that can be shown.
    QVERIFY(!expired.json()
                 .value(QLatin1String("error"))
                 .toObject()
                 .value(QLatin1String("message"))
                 .toString()
                 .isEmpty());
}

// Follows one chain of tokens: login gives the first, refreshing swaps it for the second, and
// logout ends the second. After each step the token that was replaced or revoked has to be
// refused.
void TestReferenceService::refreshRotatesTheRefreshToken()
{
    QString first;
    login(ReferenceAccounts::operatorEmail, ReferenceAccounts::operatorPassword, &first);
    // Compares the token from the answer with the list the service itself keeps, so the later
    // checks on that list can be relied on.
    QVERIFY(m_service->refreshTokens(ReferenceAccounts::operatorEmail).contains(first));

    const Answer rotated
        = send("POST", QStringLiteral("/auth/refresh"), {{QStringLiteral("refresh_token"), first}});
    QCOMPARE(rotated.status, 200);
    const QString second = rotated.data().toObject().value(QLatin1String("refresh_token")).toString();
    const QString access = rotated.data().toObject().value(QLatin1String("access_token")).toString();
    // Rotation means a new token, not the old one handed out again.
    QVERIFY(!second.isEmpty() && second != first);
    QCOMPARE(send("GET", QStringLiteral("/users/me"), {}, access).status, 200);

    // The first token was spent by the refresh, so using it a second time gets 401.
    QCOMPARE(send("POST", QStringLiteral("/auth/refresh"), {{QStringLiteral("refresh_token"), first}}).status,
             401);
    // The refused attempt must not have cost the second token its validity, which the logout below
    // still needs.
    const QStringList valid = m_service->refreshTokens(ReferenceAccounts::operatorEmail);
    QVERIFY(valid.contains(second));
    QVERIFY(!valid.contains(first));

    // Logout revokes the refresh token it names.
    QCOMPARE(send("POST", QStringLiteral("/auth/logout"), {{QStringLiteral("refresh_token"), second}}, access)
                 .status,
             200);
    QCOMPARE(
        send("POST", QStringLiteral("/auth/refresh"), {{QStringLiteral("refresh_token"), second}}).status,
        401);
}

// The operator is refused with 403 for members, invitations and codes but gets 200 for devices, so
// the refusals come from missing permissions and not from a bad token.
void TestReferenceService::permissionsGateEndpoints_data()
{
    QTest::addColumn<bool>("asOwner");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");
    const QString org = QStringLiteral("/organizations/") + ReferenceAccounts::mainOrganizationId;
    QTest::newRow("owner members") << true << org + "/members" << 200;
    QTest::newRow("owner codes") << true << org + "/agent-registration-codes" << 200;
    QTest::newRow("operator members") << false << org + "/members" << 403;
    QTest::newRow("operator invitations") << false << org + "/invitations" << 403;
    QTest::newRow("operator codes") << false << org + "/agent-registration-codes" << 403;
    QTest::newRow("operator devices") << false << org + "/devices" << 200;
    // An organisation the operator does not belong to answers 404, not 403, so the answer does not
    // reveal that it exists.
    QTest::newRow("operator foreign organisation")
        << false << QStringLiteral("/organizations/") + ReferenceAccounts::secondOrganizationId + "/devices"
        << 404;
}

void TestReferenceService::permissionsGateEndpoints()
{
    QFETCH(bool, asOwner);
    QFETCH(QString, path);
    QFETCH(int, status);
    const QString token = asOwner
        ? login(ReferenceAccounts::ownerEmail, ReferenceAccounts::ownerPassword)
        : login(ReferenceAccounts::operatorEmail, ReferenceAccounts::operatorPassword);
    const Answer answer = send("GET", path, {}, token);
    QCOMPARE(answer.status, status);
    // A 200 has to carry the key "data", and any other status the key "error".
    QCOMPARE(answer.json().contains(QLatin1String(status == 200 ? "data" : "error")), true);
}

// Sets one rule per kind of fault and then calls each path. The login comes first, so the token is
// obtained before any rule applies.
void TestReferenceService::faultsReplaceOrBreakAnswers()
{
    const QString token = login(ReferenceAccounts::ownerEmail, ReferenceAccounts::ownerPassword);
    // The paths are patterns with an end anchor. Without it, the rule for /organizations would
    // also match the longer paths for roles and schedules. Only the first rule has a count; after
    // one use, requests to its path are answered normally again.
    QVERIFY(m_service->setFaults(
        QJsonObject{{QStringLiteral("rules"),
                     QJsonArray{QJsonObject{{QStringLiteral("path"), QStringLiteral("/organizations$")},
                                            {QStringLiteral("kind"), QStringLiteral("status")},
                                            {QStringLiteral("status"), 502},
                                            {QStringLiteral("body"), QStringLiteral("Bad Gateway")},
                                            {QStringLiteral("count"), 1}},
                                QJsonObject{{QStringLiteral("path"), QStringLiteral("/users/me$")},
                                            {QStringLiteral("kind"), QStringLiteral("drop")}},
                                QJsonObject{{QStringLiteral("path"), QStringLiteral("/roles$")},
                                            {QStringLiteral("kind"), QStringLiteral("malformed_json")}},
                                QJsonObject{{QStringLiteral("path"), QStringLiteral("/report-schedules$")},
                                            {QStringLiteral("kind"), QStringLiteral("truncate")}}}}}));

    const Answer plain = send("GET", QStringLiteral("/organizations"), {}, token);
    QCOMPARE(plain.status, 502);
    QCOMPARE(plain.body, QByteArray("Bad Gateway"));
    QVERIFY(plain.contentType.startsWith("text/plain"));
    QCOMPARE(send("GET", QStringLiteral("/organizations"), {}, token).status, 200); // the rule was spent

    // The connection ends without an HTTP answer, so the status is 0 and only the network error
    // tells what happened.
    const Answer dropped = send("GET", QStringLiteral("/users/me"), {}, token);
    QCOMPARE(dropped.status, 0);
    QVERIFY(dropped.error != QNetworkReply::NoError);

    // The transfer itself succeeds with 200, and the damage shows only when the body is parsed.
    const Answer broken
        = send("GET", QStringLiteral("/organizations/") + ReferenceAccounts::mainOrganizationId + "/roles",
               {}, token);
    QCOMPARE(broken.status, 200);
    QJsonParseError parseError;
    QJsonDocument::fromJson(broken.body, &parseError);
    QVERIFY(parseError.error != QJsonParseError::NoError);

    // The body ends too early, which the network layer reports as an error. The status is not
    // checked, since it can arrive before the break.
    const Answer cut = send("GET",
                            QStringLiteral("/organizations/") + ReferenceAccounts::mainOrganizationId
                                + "/report-schedules",
                            {}, token);
    QVERIFY(cut.error != QNetworkReply::NoError);
}

void TestReferenceService::logKeepsRequestsAsReceived()
{
    const QString token = login(ReferenceAccounts::ownerEmail, ReferenceAccounts::ownerPassword);
    // Emptied after the login, so that its request is not among the two counted below.
    m_service->resetLog();
    QVERIFY(m_service->requests().isEmpty());
    // The colons are written as %3A, and the log is compared with this very text. A log that
    // decoded the path would fail here.
    const QString path = QStringLiteral("/organizations/") + ReferenceAccounts::mainOrganizationId
        + "/alert-events?limit=200&since=2026-01-05T09%3A05%3A09.000Z";
    QCOMPARE(send("GET", path, {}, token).status, 200);
    // Only the logged request matters, so the answer is ignored.
    send("POST", QStringLiteral("/auth/email/resend"), {{QStringLiteral("email"), QStringLiteral("a@b.de")}});

    const QList<LoggedRequest> logged = m_service->requests();
    QCOMPARE(logged.size(), 2); // control calls are not logged
    QCOMPARE(logged.at(0).method, QStringLiteral("GET"));
    QCOMPARE(logged.at(0).path, QStringLiteral("/api/v1") + path);
    // Header names are looked up in lower case, although send() writes them with capitals.
    QCOMPARE(logged.at(0).headers.value(QStringLiteral("authorization")), QStringLiteral("Bearer ") + token);
    // Compared byte for byte, which works because send() writes compact JSON without spaces.
    QCOMPARE(logged.at(1).body, QByteArray(R"({"email":"a@b.de"})"));
    QCOMPARE(logged.at(1).headers.value(QStringLiteral("content-type")), QStringLiteral("application/json"));
}

// Asks for one hour of raw points with a wide and a narrow limit, and checks number, order and
// time of the points each time.
void TestReferenceService::seriesPointsLieInsideTheWindow()
{
    const QString token = login(ReferenceAccounts::ownerEmail, ReferenceAccounts::ownerPassword);
    const QString org = QStringLiteral("/organizations/") + ReferenceAccounts::mainOrganizationId;
    const QJsonArray devices = send("GET", org + "/devices", {}, token).data().toArray();
    QCOMPARE(devices.size(), ReferenceAccounts::defaultMainDevices);
    const QString device = devices.first().toObject().value(QLatin1String("id")).toString();

    // Both ends derive from one reading of the clock, so the window is exactly 3600 seconds. In
    // UTC the text ends in Z, which keeps the plus sign of an offset out of the query.
    const QDateTime end = QDateTime::currentDateTimeUtc();
    const QDateTime start = end.addSecs(-3600);
    // The small limit forces the answer down to 7 points at most, while 1000 leaves room for more.
    for (const int limit : {1000, 7}) {
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("metric_key"), QStringLiteral("network.received_bytes_total"));
        query.addQueryItem(QStringLiteral("starts_at"), start.toString(Qt::ISODateWithMs));
        query.addQueryItem(QStringLiteral("ends_at"), end.toString(Qt::ISODateWithMs));
        query.addQueryItem(QStringLiteral("resolution"), QStringLiteral("raw"));
        query.addQueryItem(QStringLiteral("limit"), QString::number(limit));
        const Answer answer = send(
            "GET", org + "/devices/" + device + "/telemetry/series?" + query.toString(QUrl::FullyEncoded), {},
            token);
        QCOMPARE(answer.status, 200);
        const QJsonArray points = answer.data().toObject().value(QLatin1String("points")).toArray();
        QVERIFY(!points.isEmpty());
        QVERIFY(points.size() <= limit);
        // Starting with the beginning of the window lets one comparison do two jobs: the first
        // point must not lie before the window, and each later one not before its predecessor.
        // Equal times are allowed.
        QDateTime previous = start;
        for (const QJsonValue &value : points) {
            const QJsonObject point = value.toObject();
            const QDateTime at = QDateTime::fromString(point.value(QLatin1String("observed_at")).toString(),
                                                       Qt::ISODateWithMs);
            QVERIFY(at >= previous && at <= end);
            // Each point has to name the interface it was measured on.
            QVERIFY(!point.value(QLatin1String("labels"))
                         .toObject()
                         .value(QLatin1String("interface"))
                         .toString()
                         .isEmpty());
            previous = at;
        }
    }
}

// Tries to download every listed report, finished or not, and compares each file with its entry in
// the list.
void TestReferenceService::reportDownloadIsTheStoredPdf()
{
    const QString token = login(ReferenceAccounts::ownerEmail, ReferenceAccounts::ownerPassword);
    const QString org = QStringLiteral("/organizations/") + ReferenceAccounts::mainOrganizationId;
    const QJsonArray reports = send("GET", org + "/reports?limit=200", {}, token).data().toArray();
    int completed = 0;
    for (const QJsonValue &value : reports) {
        const QJsonObject report = value.toObject();
        const Answer file = send(
            "GET", org + "/reports/" + report.value(QLatin1String("id")).toString() + "/download", {}, token);
        // A report that is not completed has no file to deliver and answers 409. It is left out of
        // the count.
        if (report.value(QLatin1String("status")).toString() != QLatin1String("completed")) {
            QCOMPARE(file.status, 409);
            continue;
        }
        ++completed;
        QCOMPARE(file.status, 200);
        // Checks the start and end marks of a PDF, so a file cut short is noticed. Trimming allows
        // for a line break after the end mark.
        QVERIFY(file.body.startsWith("%PDF-"));
        QVERIFY(file.body.trimmed().endsWith("%%EOF"));
        // The size in the list has to equal the number of bytes received.
        QCOMPARE(file.body.size(), report.value(QLatin1String("file_size")).toInteger());
    }
    // Without this, an empty list or one with no completed report would pass without a single file
    // being checked.
    QVERIFY(completed >= 2);
}

// A QCoreApplication is enough here, since the tests need an event loop and networking but no
// windows.
QTEST_GUILESS_MAIN(TestReferenceService)
#include "tst_referenceservice.moc"
