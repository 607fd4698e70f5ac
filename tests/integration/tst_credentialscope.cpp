// test-links: tessivo_host
// Whose session a console resumes and spends: two reference services and two
// consoles with settings files of their own, over the real transport and the
// real Secret Service. A refresh token goes only to the server that issued
// it, and each console acts as the person it signed in as.
#include "AwaitTask.h"
#include "LiveController.h"
#include "ReferenceService.h"
#include "app/core/AlertActions.h"
#include "app/core/RootController.h"
#include "app/core/Session.h"
#include "host/KeychainCredentialStore.h"
#include "service/Records.h"
#include "service/TokenStore.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTest>

#include <memory>

using namespace ReferenceAccounts;

namespace {

constexpr int TimeoutMs = 20000;

// A service name of this run's own, so the test never touches the console's
// real entry nor that of a test running beside it.
QString testService()
{
    return QStringLiteral(TESSIVO_APP_ID ".scope-%1").arg(QCoreApplication::applicationPid());
}

// A console over its own settings file, keeping its session in the Secret
// Service the way the host does: one entry per settings file. Opened again,
// it starts over the same file and entry, as a user closing and opening it.
struct Console {
    QTemporaryDir dir;
    QString settingsPath = dir.filePath(QStringLiteral("settings.ini"));
    KeychainCredentialStore keychain{testService(),
                                     KeychainCredentialStore::keyForSettingsFile(settingsPath)};
    std::unique_ptr<LiveController> live;

    explicit Console(const QString &server) { open(server); }
    ~Console()
    {
        live.reset();
        [[maybe_unused]] const auto cleared = awaitTask(keychain.clearRefreshToken());
    }
    // The settings name `server` from now on (as if written outside the console).
    void open(const QString &server)
    {
        live.reset();
        live = std::make_unique<LiveController>(server, Session::defaultStartAddress(),
                                                NetworkHttpTransport::DefaultTransferTimeoutMs, &keychain,
                                                settingsPath);
    }
    RootController &c() { return live->c(); }
    Session &session() { return *live->c().session(); }
    std::optional<StoredToken> stored()
    {
        TokenStore tokens(keychain);
        const auto entry = awaitTask(tokens.entry());
        return entry.ok() ? entry.value() : std::nullopt;
    }
    Result<void> signIn(const char *email, const char *password) { return live->signIn(email, password); }
};

} // namespace

class TestCredentialScope : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void resumeSendsTheTokenOnlyToItsServer_data();
    void resumeSendsTheTokenOnlyToItsServer();
    void renewalAndSignOutGoToTheIssuer();
    void twoConsolesActAsTheirOwnUsers();
};

void TestCredentialScope::initTestCase()
{
    KeychainCredentialStore probe(testService());
    const Result<std::optional<QString>> loaded = awaitTask(probe.loadRefreshToken());
    if (!loaded.ok())
        QSKIP("needs a Secret Service (scripts/with-test-session)");
}

void TestCredentialScope::resumeSendsTheTokenOnlyToItsServer_data()
{
    QTest::addColumn<QString>("left");
    QTest::newRow("settings now name another server") << "other server";
    QTest::newRow("token stored without its server") << "bare token";
}

// A console opened with settings that name another server than the one that
// issued its token: the token is forgotten unsent and the form shows.
void TestCredentialScope::resumeSendsTheTokenOnlyToItsServer()
{
    QFETCH(QString, left);
    ReferenceService first(QStringList{QStringLiteral("--quiet")});
    ReferenceService second(QStringList{QStringLiteral("--quiet")});
    QVERIFY(first.isReady() && second.isReady());
    Console console(first.baseUrl());
    QVERIFY(console.signIn(ownerEmail, ownerPassword).ok());
    const std::optional<StoredToken> issued = console.stored();
    QVERIFY(issued);
    QCOMPARE(issued->server, first.baseUrl());

    QString now = second.baseUrl();
    if (left == QLatin1String("bare token")) {
        // As an earlier version kept it: the token alone.
        QVERIFY(awaitTask(console.keychain.storeRefreshToken(issued->refreshToken)).ok());
        now = first.baseUrl();
    }
    first.resetLog();
    second.resetLog();
    console.open(now);
    QCOMPARE(console.session().serverAddress(), now);
    const Result<void> resumed = awaitTask(console.session().resume());
    QVERIFY(resumed.ok());

    QCOMPARE(console.session().screen(), Session::Screen::SignIn);
    QVERIFY(!console.session().isSignedIn());
    QVERIFY(console.session().resumeError().isEmpty());
    QVERIFY(second.requests().isEmpty());
    QVERIFY(first.requests().isEmpty());
    QVERIFY(!console.stored());
    // Never spent: the issuer still holds it valid.
    QVERIFY(first.refreshTokens(QString::fromLatin1(ownerEmail)).contains(issued->refreshToken));
}

// The address changes in the settings while a session runs: its renewal and
// its sign-out still go to the server that issued the token.
void TestCredentialScope::renewalAndSignOutGoToTheIssuer()
{
    ReferenceService first(QStringList{QStringLiteral("--quiet")});
    ReferenceService second(QStringList{QStringLiteral("--quiet")});
    QVERIFY(first.isReady() && second.isReady());
    Console console(first.baseUrl());
    QVERIFY(console.signIn(ownerEmail, ownerPassword).ok());
    {
        QSettings outside(console.settingsPath, QSettings::IniFormat);
        outside.setValue(LocalSettings::BackendUrlKey, second.baseUrl());
    }
    first.expireAccessTokens();
    first.resetLog();
    const auto alerts
        = awaitTask(console.c().session()->client()->listAlerts(QString::fromLatin1(mainOrganizationId)));
    QVERIFY(alerts.ok());
    QCOMPARE(first.requests(QStringLiteral("POST"), QStringLiteral("/auth/refresh")).size(), 1);

    // The profile's server change signs out: at the issuer, not at the new server.
    QVERIFY(awaitTask(console.session().saveServer(second.baseUrl())).ok());
    QCOMPARE(first.requests(QStringLiteral("POST"), QStringLiteral("/auth/logout")).size(), 1);
    QVERIFY(first.refreshTokens(QString::fromLatin1(ownerEmail)).isEmpty());
    QVERIFY(second.requests().isEmpty());
    QVERIFY(!console.stored());
}

// Two consoles with settings files of their own on one service, signed in as
// two people: each resumes its own session, and what each does the service
// records as done by that console's user, also after the access tokens ran out.
void TestCredentialScope::twoConsolesActAsTheirOwnUsers()
{
    ReferenceService service(QStringList{QStringLiteral("--quiet")});
    QVERIFY(service.isReady());
    Console anna(service.baseUrl());
    Console ben(service.baseUrl());
    QVERIFY(anna.signIn(ownerEmail, ownerPassword).ok());
    QVERIFY(ben.signIn(operatorEmail, operatorPassword).ok());
    const QString annaId = Records::id(anna.live->ws().user);
    const QString benId = Records::id(ben.live->ws().user);
    QVERIFY(!annaId.isEmpty() && annaId != benId);

    // Both consoles closed and opened again: each goes on as its own user.
    anna.open(service.baseUrl());
    ben.open(service.baseUrl());
    QVERIFY(awaitTask(anna.session().resume()).ok());
    QVERIFY(awaitTask(ben.session().resume()).ok());
    QTRY_COMPARE_WITH_TIMEOUT(anna.session().screen(), Session::Screen::Shell, TimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(ben.session().screen(), Session::Screen::Shell, TimeoutMs);
    QCOMPARE(Records::id(anna.live->ws().user), annaId);
    QCOMPARE(Records::id(ben.live->ws().user), benId);

    // Every access token runs out; each console renews its own session.
    service.expireAccessTokens();
    const QJsonArray alerts = anna.live->ws().alerts;
    QJsonObject forAnna;
    QJsonObject forBen;
    for (const QJsonValue &alert : alerts) {
        if (alert.toObject().value(QStringLiteral("status")).toString() != QLatin1String("open"))
            continue;
        (forAnna.isEmpty() ? forAnna : forBen) = alert.toObject();
        if (!forBen.isEmpty())
            break;
    }
    QVERIFY(!forAnna.isEmpty() && !forBen.isEmpty());
    QVERIFY(awaitTask(anna.c().alerts()->acknowledge(forAnna)).ok());
    QVERIFY(awaitTask(ben.c().alerts()->acknowledge(forBen)).ok());

    // The answers are the service's records of who acknowledged.
    const QJsonObject annas = firstWhere(anna.live->ws().alerts, "id", Records::id(forAnna));
    const QJsonObject bens = firstWhere(ben.live->ws().alerts, "id", Records::id(forBen));
    QCOMPARE(annas.value(QStringLiteral("acknowledged_by_user_id")).toString(), annaId);
    QCOMPARE(bens.value(QStringLiteral("acknowledged_by_user_id")).toString(), benId);
    QVERIFY(service.refreshTokens(QString::fromLatin1(ownerEmail)).contains(anna.stored()->refreshToken));
    QVERIFY(service.refreshTokens(QString::fromLatin1(operatorEmail)).contains(ben.stored()->refreshToken));
}

QTEST_GUILESS_MAIN(TestCredentialScope)
#include "tst_credentialscope.moc"
