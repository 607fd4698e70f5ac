// test-links: tessivo_host tessivo_views
// An organisation of 500 devices from the reference service, through the real
// window: the overview and the device list draw it (screenshots), the list
// creates only the delegates it shows, and "Aktualisieren" reloads it, keeping
// the Workspace it had when the service fails.
#include "AwaitTask.h"
#include "LiveConsole.h"
#include "Screenshots.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QStandardPaths>
#include <QTest>

#include "ViewPlugins.h"

namespace {
// Used on both sides of the test: passed to LiveConsole as the "--devices" argument and compared
// with the loaded Workspace and the list's count.
constexpr int Devices = 500;
}

class TestLargeOrganisation : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("needs the test session's X display and Secret Service (scripts/with-test-session)");
        HostApplication::applyLook();
        m_console = std::make_unique<LiveConsole>(
            QStringList{QStringLiteral("--devices"), QString::number(Devices)});
        QVERIFY2(m_console->ready(), qPrintable(m_console->startError()));
        // The reference service takes most of half a minute to answer for
        // this many devices on its one thread, longer on a busy machine.
        QVERIFY(m_console->signIn(QLatin1String(ReferenceAccounts::ownerEmail),
                                  QLatin1String(ReferenceAccounts::ownerPassword),
                                  4 * LiveConsole::LoadTimeoutMs));
        QCOMPARE(m_console->controller()->workspace()->current()->devices.size(), Devices);
    }

    void cleanupTestCase()
    {
        // Qt Test also calls this after a skipped or failed initTestCase, so the console may be
        // null, not ready or signed out. The logout result is dropped and cannot fail the run.
        if (m_console && m_console->ready() && m_console->controller()->session()->isSignedIn())
            (void)awaitTask(m_console->controller()->session()->logout());
        m_console.reset();
    }

    void overviewShowsTheFirstFive()
    {
        LiveConsole &c = *m_console;
        QTRY_VERIFY(c.shown(QStringLiteral("overviewPage")));
        QTRY_COMPARE(c.item(QStringLiteral("overviewDeviceList"))->property("count").toInt(), 5);
        const QImage image = c.driver->grab(600);
        QVERIFY(image.save(Screenshots::path(QStringLiteral("live-overview-500.png"))));
        // A blank or single-coloured frame has too few colours to pass, so a saved but empty
        // picture still fails.
        QVERIFY(Screenshots::distinctColours(image) > 50);
    }

    // The list holds every device but creates only the rows in sight.
    void deviceListCreatesOnlyVisibleRows()
    {
        LiveConsole &c = *m_console;
        c.driver->click(c.item(QStringLiteral("nav_devices")));
        QTRY_VERIFY(c.shown(QStringLiteral("devicesPage")));
        QQuickItem *list = c.item(QStringLiteral("deviceList"));
        QVERIFY(list);
        QTRY_COMPARE(list->property("count").toInt(), Devices);
        int created = 0;
        // The search serves as a walk over the items: the predicate returns false for each one, so
        // no match ends it early, and the bool adds 0 or 1 to the count.
        c.driver->findWhere([&created](QQuickItem *item) {
            created += item->objectName().startsWith(QLatin1String("device_"));
            return false;
        });
        // Zero would mean no row carries the prefix; a list that built a row for each of the 500
        // devices would break the upper bound.
        QVERIFY2(created > 0 && created < 60, qPrintable(QStringLiteral("%1 rows created").arg(created)));

        const QImage image = c.driver->grab(600);
        QVERIFY(image.save(Screenshots::path(QStringLiteral("live-devices-500.png"))));
        QVERIFY(Screenshots::distinctColours(image) > 50);
    }

    // A failed reload shows the service's error and keeps what was shown; the
    // next one replaces the Workspace and confirms.
    void reloadFailureKeepsTheWorkspace()
    {
        LiveConsole &c = *m_console;
        c.driver->click(c.item(QStringLiteral("nav_overview")));
        QTRY_VERIFY(c.shown(QStringLiteral("overviewPage")));
        // Compared by pointer below, not by content: the reloaded Workspace has 500 devices again,
        // yet must be another object.
        const WorkspacePtr before = c.controller()->workspace()->current();
        QQuickItem *button = c.item(QStringLiteral("reloadButton"));
        QVERIFY(button && button->isEnabled());

        // The pattern takes "/devices" at the end or before a query, so "/devices?limit=5" matches
        // and "/devices/7/modules" does not. One failed answer is enough to fail a load.
        QJsonObject rule{{QStringLiteral("path"), QStringLiteral("/devices($|\\?)")},
                         {QStringLiteral("method"), QStringLiteral("GET")},
                         {QStringLiteral("kind"), QStringLiteral("status")},
                         {QStringLiteral("status"), 502},
                         {QStringLiteral("body"), QStringLiteral("Bad Gateway")},
                         {QStringLiteral("count"), 1}};
        QVERIFY(c.service->setFaults(QJsonObject{{QStringLiteral("rules"), QJsonArray{rule}}}));
        c.driver->click(button);
        // Waiting for the error first gives the next comparison its meaning; right after the click
        // the old Workspace would still be current anyway.
        QTRY_VERIFY_WITH_TIMEOUT(!c.errorToasts.isEmpty(), LiveConsole::LoadTimeoutMs);
        QVERIFY(c.shown(QStringLiteral("errorToast")));
        QCOMPARE(c.controller()->workspace()->current(), before);
        QVERIFY(c.toasts.isEmpty());
        // A click on a button that is still disabled would start no second reload.
        QTRY_VERIFY(button->isEnabled());

        c.service->clearFaults();
        c.driver->click(button);
        QTRY_VERIFY_WITH_TIMEOUT(c.toasts.contains(QStringLiteral("Daten wurden aktualisiert.")),
                                 LiveConsole::LoadTimeoutMs);
        QVERIFY(c.controller()->workspace()->current() != before);
        QCOMPARE(c.controller()->workspace()->current()->devices.size(), Devices);
    }

private:
    std::unique_ptr<LiveConsole> m_console;
};

LIVE_CONSOLE_TEST_MAIN(TestLargeOrganisation)
#include "tst_largeorganisation.moc"
