// test-links: tessivo_host tessivo_views
// The console on a desktop whose session bus has no usable Secret Service,
// driven through the window: sign-in says why it cannot keep a session, and
// no token the service issued stays valid.
//
// The whole process runs on a D-Bus session bus of its own (set before the
// application starts), whatever the test session's bus offers.
#include "LiveConsole.h"
#include "PrivateDBusDaemon.h"
#include "SecretServiceEntry.h"

#include <QDBusConnection>
#include <QQmlExtensionPlugin>

#include "ViewPlugins.h"

using namespace Qt::StringLiterals;

class TestNoKeyring : public QObject
{
    Q_OBJECT
public:
    bool privateBus = false;

private slots:
    void initTestCase();
    void signInSaysWhyAndLeavesNoValidToken_data();
    void signInSaysWhyAndLeavesNoValidToken();
};

void TestNoKeyring::initTestCase()
{
    if (const QString reason = liveWindowSkipReason(); !reason.isEmpty())
        QSKIP(qPrintable(reason));
    if (!privateBus)
        QSKIP("needs dbus-daemon for a session bus of the test's own");
    HostApplication::applyLook();
}

void TestNoKeyring::signInSaysWhyAndLeavesNoValidToken_data()
{
    QTest::addColumn<bool>("nameTaken");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("logins");
    // Nothing answers for the Secret Service: said before anything is sent.
    QTest::newRow("no Secret Service")
        << false
        << u"Die Anmeldung ist nicht möglich, weil auf diesem Computer kein sicherer Schlüsselspeicher "
           u"verfügbar ist, der die Sitzung aufbewahren kann."_s
        << 0;
    // The name is owned but nothing behind it keeps secrets (no collection):
    // found out only when the issued token is to be stored.
    QTest::newRow("Secret Service without a store")
        << true
        << u"Die Anmeldung konnte nicht sicher gespeichert werden, weil der Schlüsselspeicher des Systems "
           u"nicht verfügbar ist. Die Sitzung wurde beim Server sofort wieder beendet."_s
        << 1;
}

void TestNoKeyring::signInSaysWhyAndLeavesNoValidToken()
{
    QFETCH(bool, nameTaken);
    QFETCH(QString, shown);
    QFETCH(int, logins);
    const QString secrets = u"org.freedesktop.secrets"_s;
    QDBusConnection impostor = QDBusConnection::connectToBus(QDBusConnection::SessionBus, u"impostor"_s);
    if (nameTaken)
        QVERIFY(impostor.registerService(secrets));

    LiveConsole console(QStringList{u"--quiet"_s});
    QVERIFY2(console.ready(), qPrintable(console.startError()));
    const QString email = QString::fromLatin1(ReferenceAccounts::ownerEmail);
    QTRY_VERIFY(console.shown(u"submitButton"_s));
    console.driver->type(console.item(u"emailFieldInput"_s), email);
    console.driver->type(console.item(u"passwordFieldInput"_s),
                         QString::fromLatin1(ReferenceAccounts::ownerPassword));
    // The form sent twice, as a user trying again.
    for (int attempt = 0; attempt < 2; ++attempt) {
        console.driver->click(console.item(u"submitButton"_s));
        QTRY_VERIFY_WITH_TIMEOUT(console.shown(u"errorBox"_s), LiveConsole::LoadTimeoutMs);
        QCOMPARE(console.item(u"errorBox"_s)->property("text").toString(), shown);
        QVERIFY(console.shown(u"signInScreen"_s));
        QVERIFY(!console.controller()->session()->isSignedIn());
    }
    QCOMPARE(console.service->requests(u"POST"_s, u"/auth/login"_s).size(), 2 * logins);
    QCOMPARE(console.service->requests(u"POST"_s, u"/auth/logout"_s).size(), 2 * logins);
    // However often the user tries, the service holds no valid session.
    QVERIFY(console.service->refreshTokens(email).isEmpty());
    QVERIFY(console.service->accessTokens(email).isEmpty());

    if (nameTaken)
        impostor.unregisterService(secrets);
    QDBusConnection::disconnectFromBus(u"impostor"_s);
}

int main(int argc, char **argv)
{
    HostApplication::setIdentity();
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Before anything connects to the session bus: the process's own.
    PrivateDBusDaemon bus;
    const bool privateBus = bus.start();
    if (privateBus)
        qputenv("DBUS_SESSION_BUS_ADDRESS", bus.address().toUtf8());
    QApplication app(argc, argv);
    TestNoKeyring test;
    test.privateBus = privateBus;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_nokeyring.moc"
