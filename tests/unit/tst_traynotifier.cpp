// The Windows notifier without a tray to show its balloon in: it grants no
// permission and reports the notification as not shown, never as shown.
#include "AwaitTask.h"
#include "host/TrayNotifier.h"
#include "host/TrayPresence.h"

#include <QIcon>
#include <QSignalSpy>
#include <QTest>

class TestTrayNotifier : public QObject
{
    Q_OBJECT
private slots:
    void withoutATrayNothingIsShown()
    {
        // No widgets application: no tray icon.
        TrayPresence tray{QIcon()};
        QVERIFY(!tray.available());
        TrayNotifier notifier(tray);

        const Result<bool> granted = awaitTask(notifier.permissionGranted());
        QVERIFY(granted.ok());
        QVERIFY(!granted.value());
        const Result<bool> asked = awaitTask(notifier.requestPermission());
        QVERIFY(asked.ok());
        QVERIFY(!asked.value());

        const Result<quint32> shown
            = awaitTask(notifier.show(QStringLiteral("CPU-Auslastung kritisch"), QString()));
        QVERIFY(!shown.ok());
        QCOMPARE(shown.failure().kind, Failure::Kind::Host);
        QVERIFY(!shown.failure().message.isEmpty());
    }

    void aBalloonClickIsAClick()
    {
        TrayPresence tray{QIcon()};
        TrayNotifier notifier(tray);
        QSignalSpy clicked(&notifier, &TrayNotifier::clicked);
        Q_EMIT tray.messageClicked();
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.at(0).at(0).toUInt(), 0u); // none of its own shown yet
    }
};

QTEST_GUILESS_MAIN(TestTrayNotifier)
#include "tst_traynotifier.moc"
