// test-links: tessivo_host
// The window's frame is remembered once a move or resize comes to rest; a
// maximised window keeps the normal geometry to come back to.
#include "host/WindowPlacement.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

class TestWindowMemory : public QObject
{
    Q_OBJECT
private slots:
    void frameIsRememberedAcrossRuns()
    {
        QTemporaryDir dir;
        QSettings settings(dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
        LocalSettings local(settings);
        const QRect moved(40, 30, 700, 500);
        {
            QWindow window;
            window.resize(640, 480);
            window.setMinimumSize(QSize(320, 240));
            WindowPlacement placement(&window, local);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            window.setGeometry(moved);
            QTRY_COMPARE(local.windowFrame().value_or(WindowFrame{}).geometry, moved);
            QVERIFY(!local.windowFrame()->maximized);

            window.showMaximized();
            QTRY_VERIFY(local.windowFrame().value_or(WindowFrame{}).maximized);
            QCOMPARE(local.windowFrame()->geometry, moved);
        }
        // The next run opens maximised, over the remembered normal frame.
        QWindow window;
        window.resize(640, 480);
        WindowPlacement placement(&window, local);
        QCOMPARE(window.geometry(), moved);
        QVERIFY(window.windowStates() & Qt::WindowMaximized);
    }
};

QTEST_MAIN(TestWindowMemory)
#include "tst_windowmemory.moc"
