// test-links: tessivo_host
#include "AwaitTask.h"
#include "PrivateDBusDaemon.h"
#include "TestNotificationServer.h"
#include "host/DBusNotifier.h"
#include "monitoring/AlertWatcher.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusError>
#include <QSignalSpy>
#include <QTest>

namespace {

// Runs DBusNotifier against a test notification server on a private bus, so what it sends can be
// read back exactly. Each test gets a new bus from init(); those that need a service call
// startServer() first, then build the notifier on a second connection. Notifications cross the bus
// into the server's shown list, and clicks come back as signals. The last two tests take away the
// service, then the bus, and expect a plain "not shown" instead of a failure.
const QString ServerConnection = QStringLiteral("tessivo-test-notification-server");
// Must differ from the server's name: connectToBus() hands back the existing connection for a name
// already in use, so both sides would share one.
const QString ClientConnection = QStringLiteral("tessivo-test-notifier");

} // namespace

class TestDBusNotifier : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void showsTitleAndBodyExactly_data();
    void showsTitleAndBodyExactly();
    void alertNotificationReachesTheDesktop();
    void refusedNotificationIsAFailure();
    void clickOnItsNotificationIsClicked();
    void withoutAServiceNothingIsRaised();
    void withoutABusNothingIsRaised();

private:
    bool startServer();

    // Declared before the server so that it is destroyed after it, the same order cleanup()
    // follows.
    std::unique_ptr<PrivateDBusDaemon> m_bus;
    std::unique_ptr<TestNotificationServer> m_server;
};

void TestDBusNotifier::init()
{
    m_bus = std::make_unique<PrivateDBusDaemon>();
    if (!m_bus->start())
        QSKIP("dbus-daemon is not available");
}

void TestDBusNotifier::cleanup()
{
    // QtDBus keeps connections by name for the whole process. Left in place, these would be handed
    // to the next test, still tied to this test's bus.
    QDBusConnection::disconnectFromBus(ClientConnection);
    QDBusConnection::disconnectFromBus(ServerConnection);
    m_server.reset();
    m_bus.reset();
}

bool TestDBusNotifier::startServer()
{
    m_server = std::make_unique<TestNotificationServer>();
    // Needs the bus that init() started. Callers check the result, so a server that could not be
    // set up ends the test there.
    return m_server->serve(QDBusConnection::connectToBus(m_bus->address(), ServerConnection));
}

void TestDBusNotifier::showsTitleAndBodyExactly_data()
{
    QTest::addColumn<bool>("markup");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("arrives");

    const QString plain = QStringLiteral("srv-hamburg-01: 96,4 · Schwelle 90");
    // Holds all three characters that matter to markup, so one text shows both cases: unchanged
    // for a plain server, escaped for one that reads markup.
    const QString marked = QStringLiteral("<Labor & Co>: 96,4 · Schwelle 90");
    QTest::newRow("plain server") << false << plain << plain;
    QTest::newRow("plain server, angle brackets") << false << marked << marked;
    // A server that reads markup gets the text escaped, so it shows the same.
    QTest::newRow("markup server") << true << marked
                                   << QStringLiteral("&lt;Labor &amp; Co&gt;: 96,4 · Schwelle 90");
}

void TestDBusNotifier::showsTitleAndBodyExactly()
{
    QFETCH(bool, markup);
    QFETCH(QString, body);
    QFETCH(QString, arrives);
    QVERIFY(startServer());
    // Set before the notifier exists, so the capability is there whenever the notifier asks for
    // it.
    if (markup)
        m_server->capabilities.append(QStringLiteral("body-markup"));

    DBusNotifier notifier(QDBusConnection::connectToBus(m_bus->address(), ClientConnection));
    const Result<bool> granted = awaitTask(notifier.permissionGranted());
    QVERIFY(granted.ok());
    QVERIFY(granted.value());

    const QString title = QStringLiteral("Tessivo · Kritisch: CPU-Auslastung");
    const Result<quint32> shown = awaitTask(notifier.show(title, body));
    // The message is read only when show() failed, since a successful result has no failure to
    // read.
    QVERIFY2(shown.ok(), shown.ok() ? "" : qPrintable(shown.failure().message));
    QCOMPARE(m_server->shown.size(), 1);
    QCOMPARE(m_server->shown[0].application, QStringLiteral("Tessivo Control"));
    QCOMPARE(m_server->shown[0].summary, title);
    QCOMPARE(m_server->shown[0].body, arrives);
    QCOMPARE(m_server->shown[0].hints.value(QStringLiteral("desktop-entry")).toString(),
             QStringLiteral(TESSIVO_APP_ID));
}

void TestDBusNotifier::alertNotificationReachesTheDesktop()
{
    QVERIFY(startServer());
    DBusNotifier notifier(QDBusConnection::connectToBus(m_bus->address(), ClientConnection));
    const QJsonObject alert{{"id", "a1"},
                            {"device_id", "dev-1"},
                            {"metric_key", "agent.offline_seconds"},
                            {"severity", "warning"},
                            {"status", "open"},
                            {"observed_value", 8460},
                            {"threshold_value", 300}};
    const QJsonObject device{{"id", "dev-1"}, {"name", "srv-hamburg-01"}};

    const Result<bool> shown = awaitTask(notifyAlert(notifier, alert, device));
    QVERIFY(shown.ok());
    QVERIFY(shown.value());
    QCOMPARE(m_server->shown.size(), 1);
    QCOMPARE(m_server->shown[0].summary, QStringLiteral("Tessivo · Warnung: Gerät nicht erreichbar"));
    // The device supplies the name and the alert the numbers: 8460 is written the German way as
    // 8.460, while 300 needs no separator.
    QCOMPARE(m_server->shown[0].body, QStringLiteral("srv-hamburg-01: 8.460 · Schwelle 300"));

    // An info alert never reaches the service.
    QJsonObject info = alert;
    info["severity"] = "info";
    const Result<bool> quiet = awaitTask(notifyAlert(notifier, info, device));
    QVERIFY(quiet.ok());
    QVERIFY(!quiet.value());
    // Still the one from the warning above. Holding back an info alert counts as success with the
    // value false, not as an error.
    QCOMPARE(m_server->shown.size(), 1);
}

void TestDBusNotifier::refusedNotificationIsAFailure()
{
    QVERIFY(startServer());
    m_server->refuse = true;
    DBusNotifier notifier(QDBusConnection::connectToBus(m_bus->address(), ClientConnection));
    const Result<quint32> shown = awaitTask(notifier.show(QStringLiteral("Titel"), QStringLiteral("Text")));
    QVERIFY(!shown.ok());
    QCOMPARE(shown.failure().message,
             QStringLiteral("Die Desktop-Benachrichtigung konnte nicht angezeigt "
                            "werden: Benachrichtigungen sind ausgeschaltet"));
}

void TestDBusNotifier::clickOnItsNotificationIsClicked()
{
    QVERIFY(startServer());
    DBusNotifier notifier(QDBusConnection::connectToBus(m_bus->address(), ClientConnection));
    // Attached before anything is shown, so no click can be missed.
    QSignalSpy clicked(&notifier, &DBusNotifier::clicked);
    const Result<quint32> first = awaitTask(notifier.show(QStringLiteral("Titel"), QStringLiteral("Text")));
    QVERIFY(first.ok());
    QCOMPARE(m_server->shown.size(), 1);
    // The list alternates key and label. "default" is the key the desktop notification standard
    // uses for a click on the notification itself.
    QCOMPARE(m_server->shown[0].actions, QStringList({QStringLiteral("default"), QStringLiteral("Öffnen")}));
    const uint ours = 1;
    // Named by the server's own number, as the click is.
    QCOMPARE(first.value(), ours);

    // Another client's notification, another action key and a dismissal are no click on ours.
    m_server->click(ours + 1);
    m_server->click(ours, QStringLiteral("snooze"));
    m_server->click(ours);
    // Signals need the event loop, hence the waiting compare. Had the click on number 2 counted,
    // it would have come first and the id check below would find 2 instead of 1.
    QTRY_COMPARE(clicked.size(), 1);
    QCOMPARE(clicked.at(0).at(0).toUInt(), ours);

    // Once closed, the id may belong to anybody. The server's signals arrive
    // in order: the click on the next notification counts after the ignored one.
    m_server->dismiss(ours);
    m_server->click(ours);
    const Result<quint32> second = awaitTask(notifier.show(QStringLiteral("Titel"), QStringLiteral("Text")));
    QVERIFY(second.ok());
    QCOMPARE(second.value(), ours + 1);
    m_server->click(ours + 1);
    QTRY_COMPARE(clicked.size(), 2);
    // Had the click after the dismissal counted, it would stand here with number 1, ahead of the
    // click on 2.
    QCOMPARE(clicked.at(1).at(0).toUInt(), ours + 1);
}

void TestDBusNotifier::withoutAServiceNothingIsRaised()
{
    // The bus runs, but startServer() is not called, so the test server is not on it.
    DBusNotifier notifier(QDBusConnection::connectToBus(m_bus->address(), ClientConnection));
    const Result<bool> granted = awaitTask(notifier.permissionGranted());
    QVERIFY(granted.ok());
    QVERIFY(!granted.value());
    const Result<bool> requested = awaitTask(notifier.requestPermission());
    QVERIFY(requested.ok());
    QVERIFY(!requested.value());

    // Critical, so the false below cannot come from the rule that holds back info alerts.
    const QJsonObject alert{{"id", "a1"}, {"severity", "critical"}, {"status", "open"}};
    const Result<bool> shown = awaitTask(notifyAlert(notifier, alert, std::nullopt));
    QVERIFY(shown.ok());
    QVERIFY(!shown.value());
}

void TestDBusNotifier::withoutABusNothingIsRaised()
{
    // Nothing listens at this path, so the notifier is given a connection that was never
    // established. The bus from init() stays unused here.
    DBusNotifier notifier(QDBusConnection::connectToBus(
        QStringLiteral("unix:path=/nonexistent/tessivo-test-bus"), ClientConnection));
    const QJsonObject alert{{"id", "a1"}, {"severity", "warning"}, {"status", "open"}};
    const Result<bool> shown = awaitTask(notifyAlert(notifier, alert, std::nullopt));
    QVERIFY(shown.ok());
    QVERIFY(!shown.value());
}

QTEST_GUILESS_MAIN(TestDBusNotifier)
#include "tst_dbusnotifier.moc"
