// test-links: tessivo_host
// The notifier the console uses, on a private session bus and the test
// display: the notification service when one answers, else the balloon of a
// real XEmbed tray, else nothing; a click on either is clicked().
#include "AwaitTask.h"
#include "PrivateDBusDaemon.h"
#include "TestNotificationServer.h"
#include "XEmbedTray.h"
#include "host/DBusNotifier.h"
#include "host/DesktopNotifier.h"
#include "host/TrayPresence.h"
#include "monitoring/AlertWatcher.h"

#include <QAction>
#include <QDBusConnection>
#include <QMenu>
#include <QPixmap>
#include <QSignalSpy>
#include <QTest>

namespace {

// Two connection names make the fake services and the notifier separate peers on the one private
// bus. cleanup() closes both by these names.
const QString ServerConnection = QStringLiteral("tessivo-test-desktop-server");
const QString ClientConnection = QStringLiteral("tessivo-test-desktop-notifier");

QIcon testIcon()
{
    QPixmap pixmap(22, 22);
    pixmap.fill(Qt::darkBlue);
    return QIcon(pixmap);
}

// In the balloon the two values become "96,4 · Schwelle 90". The device_id matches the device
// record that theTrayShowsWhatNoServiceShows() passes along; the other tests pass no device.
const QJsonObject CriticalAlert{{"id", "a1"},
                                {"device_id", "dev-1"},
                                {"metric_key", "cpu.utilization_percent"},
                                {"severity", "critical"},
                                {"status", "open"},
                                {"observed_value", 96.4},
                                {"threshold_value", 90}};

} // namespace

// A StatusNotifierItem host's watcher: with one registered, Qt's tray icon
// sends its messages to the notification service instead of showing them.
class StatusNotifierWatcher : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ hostRegistered CONSTANT)

public:
    // Exported as the D-Bus property declared above, so a reader on the bus finds a registered
    // host.
    bool hostRegistered() const { return true; }
};

// Each test gets a new bus, presence, service client and notifier from init(), while the tray is a
// plain member that outlives them. The slots run in the order they are declared, which the first
// test depends on.
class TestDesktopNotifier : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    // Without the tray first: the tray, once started, stays for the rest.
    void nothingShowsWithoutServiceOrTray();
    void theTrayShowsWhatNoServiceShows();
    void aServiceGoesBeforeTheTray();
    void aStatusNotifierTrayNeedsTheService();
    void trayIconMenuAndToolTip_data();
    void trayIconMenuAndToolTip();

private:
    // Qt hands back the open connection when the name is already in use, so both calls in init()
    // share one connection to the test's bus.
    QDBusConnection client() const
    {
        return QDBusConnection::connectToBus(m_bus->address(), ClientConnection);
    }
    void startTray();

    std::unique_ptr<PrivateDBusDaemon> m_bus;
    XEmbedTray m_tray;
    // Stays false after a failed start, so the next test that needs the tray tries again.
    bool m_trayStarted = false;
    std::unique_ptr<TrayPresence> m_presence;
    std::unique_ptr<DBusNotifier> m_service;
    std::unique_ptr<DesktopNotifier> m_notifier;
};

void TestDesktopNotifier::init()
{
    m_bus = std::make_unique<PrivateDBusDaemon>();
    if (!m_bus->start())
        QSKIP("dbus-daemon is not available");
    m_presence = std::make_unique<TrayPresence>(testIcon());
    m_service = std::make_unique<DBusNotifier>(client());
    // Built last, because it is given the service client and the presence made just before it. It
    // also gets the connection that the service client uses.
    m_notifier = std::make_unique<DesktopNotifier>(*m_service, *m_presence, client());
}

// Takes everything down in reverse: the notifier before the objects it was given, then the
// connections, and the daemon after all its users.
void TestDesktopNotifier::cleanup()
{
    m_notifier.reset();
    m_service.reset();
    m_presence.reset();
    // A name left connected would make the next test's client() return the connection to this
    // test's stopped daemon instead of one to its own bus.
    QDBusConnection::disconnectFromBus(ClientConnection);
    QDBusConnection::disconnectFromBus(ServerConnection);
    m_bus.reset();
}

// Starts the tray on first use. Later tests find m_trayStarted set and just wait for their own new
// presence to become available.
void TestDesktopNotifier::startTray()
{
    if (!m_trayStarted)
        m_trayStarted = m_tray.start();
    if (!m_trayStarted)
        QSKIP("trayer (an XEmbed system tray) or the X display is missing");
    // Qt docks an icon shown before the tray came up once it appears.
    QTRY_VERIFY(m_presence->available());
}

void TestDesktopNotifier::nothingShowsWithoutServiceOrTray()
{
    // The expectations below hold only on a display without a tray, so one that already has a tray
    // cannot show this case.
    if (QSystemTrayIcon::isSystemTrayAvailable())
        QSKIP("the display already has a system tray");
    QVERIFY(!m_presence->available());
    // Having no way to show anything is an answer and not an error: both permission calls succeed,
    // with the value false.
    const Result<bool> granted = awaitTask(m_notifier->permissionGranted());
    QVERIFY(granted.ok() && !granted.value());
    const Result<bool> requested = awaitTask(m_notifier->requestPermission());
    QVERIFY(requested.ok() && !requested.value());
    // The watcher raises nothing, and says so by no failure.
    const Result<bool> raised = awaitTask(notifyAlert(*m_notifier, CriticalAlert, std::nullopt));
    QVERIFY(raised.ok() && !raised.value());
    // Shown regardless, it fails in words.
    const Result<quint32> shown
        = awaitTask(m_notifier->show(QStringLiteral("Titel"), QStringLiteral("Text")));
    QVERIFY(!shown.ok());
    QCOMPARE(shown.failure().message,
             QStringLiteral("Weder ein Benachrichtigungsdienst noch ein Infobereich kann "
                            "die Benachrichtigung anzeigen."));
}

void TestDesktopNotifier::theTrayShowsWhatNoServiceShows()
{
    startTray();
    QSignalSpy clicked(m_notifier.get(), &DesktopNotifier::clicked);
    // The name contains <, > and & to prove that the balloon shows it literally, neither read as
    // markup nor turned into entities.
    const QJsonObject device{{"id", "dev-1"}, {"name", "<Labor & Co>"}};
    const Result<bool> raised = awaitTask(notifyAlert(*m_notifier, CriticalAlert, device));
    QVERIFY2(raised.ok(), raised.ok() ? "" : qPrintable(raised.failure().message));
    QVERIFY(raised.value());

    QWidget *balloon = nullptr;
    // The assignment inside the condition runs on each retry, so balloon ends up pointing at the
    // widget that ended the wait.
    QTRY_VERIFY((balloon = XEmbedTray::balloon()));
    const QStringList texts = XEmbedTray::balloonTexts(balloon);
    QVERIFY2(texts.contains(QStringLiteral("Tessivo · Kritisch: CPU-Auslastung")),
             qPrintable(texts.join(u'|')));
    QVERIFY2(texts.contains(QStringLiteral("<Labor & Co>: 96,4 · Schwelle 90")),
             qPrintable(texts.join(u'|')));

    QTest::mouseClick(balloon, Qt::LeftButton, {}, QPoint(balloon->width() / 2, balloon->height() / 2));
    QTRY_COMPARE(clicked.size(), 1);
    // init() made a new notifier for this test, so its first balloon must carry the first balloon
    // id.
    QCOMPARE(clicked.at(0).at(0).toUInt(), DesktopNotifier::FirstBalloon);
    QTRY_VERIFY(!XEmbedTray::balloon());
}

void TestDesktopNotifier::aServiceGoesBeforeTheTray()
{
    startTray();
    TestNotificationServer server;
    // Served before the alert is raised, over a connection of its own, so the notifier meets it as
    // it would another program on the bus.
    QVERIFY(server.serve(QDBusConnection::connectToBus(m_bus->address(), ServerConnection)));
    QSignalSpy clicked(m_notifier.get(), &DesktopNotifier::clicked);

    const Result<bool> raised = awaitTask(notifyAlert(*m_notifier, CriticalAlert, std::nullopt));
    QVERIFY(raised.ok() && raised.value());
    QCOMPARE(server.shown.size(), 1);
    QCOMPARE(server.shown[0].summary, QStringLiteral("Tessivo · Kritisch: CPU-Auslastung"));
    QVERIFY(!XEmbedTray::balloon());

    // The click must come back with the service's own id, 1 for its first notification.
    server.click(1);
    QTRY_COMPARE(clicked.size(), 1);
    QCOMPARE(clicked.at(0).at(0).toUInt(), 1u);
}

void TestDesktopNotifier::aStatusNotifierTrayNeedsTheService()
{
    startTray();
    StatusNotifierWatcher watcher;
    QDBusConnection connection = QDBusConnection::connectToBus(m_bus->address(), ServerConnection);
    // The object goes up before the service name, so whoever looks as soon as the name appears can
    // already read the host property.
    QVERIFY(connection.registerObject(QStringLiteral("/StatusNotifierWatcher"), &watcher,
                                      QDBusConnection::ExportAllProperties));
    QVERIFY(connection.registerService(QStringLiteral("org.kde.StatusNotifierWatcher")));

    // Such a tray would hand the message to the missing service: nothing to show.
    const Result<bool> granted = awaitTask(m_notifier->permissionGranted());
    QVERIFY(granted.ok());
    // A working XEmbed tray is running as well, yet the registered host decides the answer.
    QVERIFY(!granted.value());
}

// A count of -1 leaves the program's name alone. The other rows cover the three German wordings: 0
// gives "keine", 1 the singular and 12 the plural.
void TestDesktopNotifier::trayIconMenuAndToolTip_data()
{
    QTest::addColumn<int>("openAlerts");
    QTest::addColumn<QString>("toolTip");
    QTest::newRow("no Workspace") << -1 << "Tessivo Control";
    QTest::newRow("none open") << 0 << "Tessivo Control · keine offenen Ereignisse";
    QTest::newRow("one open") << 1 << "Tessivo Control · 1 offenes Ereignis";
    QTest::newRow("several open") << 12 << "Tessivo Control · 12 offene Ereignisse";
}

void TestDesktopNotifier::trayIconMenuAndToolTip()
{
    QFETCH(int, openAlerts);
    QFETCH(QString, toolTip);
    m_presence->setOpenAlertCount(openAlerts);
    QCOMPARE(m_presence->toolTip(), toolTip);

    QSignalSpy open(m_presence.get(), &TrayPresence::openRequested);
    QSignalSpy quit(m_presence.get(), &TrayPresence::quitRequested);
    const QList<QAction *> entries = m_presence->menu()->actions();
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries[0]->text(), QStringLiteral("Öffnen"));
    QCOMPARE(entries[1]->text(), QStringLiteral("Beenden"));
    // Both spies are checked after the first trigger, so crossed signals would be noticed.
    entries[0]->trigger();
    QCOMPARE(open.size(), 1);
    QCOMPARE(quit.size(), 0);
    entries[1]->trigger();
    QCOMPARE(quit.size(), 1);
}

int main(int argc, char **argv)
{
    QCoreApplication::setApplicationName(QStringLiteral("Tessivo Control"));
    // Must happen before QApplication is constructed, since that is when Qt picks its platform
    // plugin. A platform chosen by the caller is left alone; the fallback applies only when both
    // variables are unset or empty.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestDesktopNotifier test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_desktopnotifier.moc"
