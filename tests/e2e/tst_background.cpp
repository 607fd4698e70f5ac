// test-links: tessivo_host tessivo_views
// The console in the background, as the host builds it, against the reference
// service on a display with a real system tray and no notification service:
// closing the signed-in window hides it to the tray, the alert watcher goes
// on, a new alert on the service arrives as the tray's balloon, and a click
// on it brings the window back on the alerts page. The profile's
// "Im Hintergrund weiterlaufen" decides whether closing hides or quits.
#include "AwaitTask.h"
#include "LiveConsole.h"
#include "XEmbedTray.h"
#include "app/core/LiveUpdates.h"
#include "app/core/Navigation.h"
#include "host/BackgroundWindow.h"
#include "host/TrayPresence.h"
#include "monitoring/AlertWatcher.h"

#include <QApplication>
#include <QJsonObject>
#include <QQmlExtensionPlugin>
#include <QTest>

#include <memory>

#include "ViewPlugins.h"

using namespace std::chrono_literals;

namespace {
constexpr int TimeoutMs = 20000;
} // namespace

class TestBackground : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    // The steps build on each other, in this order.
    void signedOutClosingQuits();
    void hiddenWindowKeepsNotifying();
    void theProfileSettingDecides();
    void signedOutAgainClosingQuits();

private:
    BackgroundWindow *background() const
    {
        return m_console->host->window()->findChild<BackgroundWindow *>();
    }
    QQuickWindow *window() const { return m_console->host->window(); }
    int openAlerts() const { return m_console->controller()->workspace()->openAlertCount(); }

    XEmbedTray m_tray;
    std::unique_ptr<LiveConsole> m_console;
};

void TestBackground::initTestCase()
{
    // The tray is up before the console starts, as on a desktop.
    if (!m_tray.start())
        QSKIP("trayer (an XEmbed system tray) or the X display is missing");
    m_console = std::make_unique<LiveConsole>();
    QVERIFY2(m_console->ready(), qPrintable(m_console->startError()));
    QVERIFY(background());
    // The watcher's first poll comes one period after sign-in: kept short here.
    m_console->controller()->live()->alertWatcher().setPeriod(300ms);
}

void TestBackground::cleanupTestCase() { m_console.reset(); }

void TestBackground::signedOutClosingQuits()
{
    QVERIFY(!background()->hidesOnClose());
    QCOMPARE(background()->tray().toolTip(), QStringLiteral("Tessivo Control"));
}

void TestBackground::hiddenWindowKeepsNotifying()
{
    QVERIFY(m_console->signIn(QLatin1String(ReferenceAccounts::ownerEmail),
                              QLatin1String(ReferenceAccounts::ownerPassword)));
    QVERIFY(background()->hidesOnClose());
    QCOMPARE(background()->tray().toolTip(), TrayPresence::toolTipFor(openAlerts()));
    const int openBefore = openAlerts();
    Session *session = m_console->controller()->session();
    QTRY_VERIFY(m_console->controller()->live()->alertWatcherRunning());

    window()->close();
    QTRY_VERIFY(!window()->isVisible());
    QVERIFY(!QGuiApplication::quitOnLastWindowClosed());
    QVERIFY(session->isSignedIn());
    QVERIFY(m_console->controller()->live()->alertWatcherRunning());

    // A new alert on the service reaches the desktop while the window is hidden.
    m_console->service->addAlert(QJsonObject{{QStringLiteral("severity"), QStringLiteral("critical")}});
    QWidget *balloon = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((balloon = XEmbedTray::balloon()), TimeoutMs);
    const QStringList texts = XEmbedTray::balloonTexts(balloon);
    QVERIFY2(texts.filter(QStringLiteral("Tessivo · Kritisch: ")).size() == 1, qPrintable(texts.join(u'|')));
    QVERIFY(!window()->isVisible());
    QTRY_COMPARE(openAlerts(), openBefore + 1);
    QCOMPARE(background()->tray().toolTip(), TrayPresence::toolTipFor(openBefore + 1));

    // A click on the balloon opens the window on the alerts page.
    m_console->controller()->navigation()->navigate(Pages::Page::Overview);
    QTest::mouseClick(balloon, Qt::LeftButton, {}, QPoint(balloon->width() / 2, balloon->height() / 2));
    QTRY_VERIFY(window()->isVisible());
    QCOMPARE(m_console->controller()->navigation()->page(), Pages::Page::Alerts);
    QVERIFY(QGuiApplication::quitOnLastWindowClosed());
    QTRY_VERIFY(m_console->shown(QStringLiteral("appShell")));
}

void TestBackground::theProfileSettingDecides()
{
    m_console->controller()->navigation()->navigate(Pages::Page::Profile);
    QTRY_VERIFY(m_console->shown(QStringLiteral("runInBackground")));
    QQuickItem *choice = m_console->item(QStringLiteral("runInBackground"));
    QVERIFY(choice->property("checked").toBool());

    m_console->driver->click(choice);
    QTRY_VERIFY(!choice->property("checked").toBool());
    QVERIFY(!m_console->controller()->session()->runsInBackground());
    QVERIFY(!background()->hidesOnClose());

    m_console->driver->click(choice);
    QTRY_VERIFY(choice->property("checked").toBool());
    QVERIFY(background()->hidesOnClose());
}

void TestBackground::signedOutAgainClosingQuits()
{
    QVERIFY(awaitTask(m_console->controller()->session()->logout()).ok());
    QVERIFY(!background()->hidesOnClose());
    QCOMPARE(background()->tray().toolTip(), QStringLiteral("Tessivo Control"));
}

LIVE_CONSOLE_TEST_MAIN(TestBackground)
#include "tst_background.moc"
