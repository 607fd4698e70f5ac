// test-links: tessivo_service
#include "TestPaths.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString FailureText = QStringLiteral("Tessivo Control konnte nicht gestartet werden");

// Runs xwininfo with the arguments; "" when it fails.
QString xwininfo(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("xwininfo"), arguments);
    if (!process.waitForFinished(10000) || process.exitCode() != 0)
        return {};
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// The id of the console's main window. Qt also leaves a hidden 1x1 window
// with the same title, so the window is found by its class, not its name.
QString mainWindowId()
{
    const QString tree = xwininfo({QStringLiteral("-root"), QStringLiteral("-tree")});
    static const QRegularExpression line(QStringLiteral("^\\s*(0x[0-9a-f]+) \"Tessivo Control\": \\(\"tessivo-control\""),
                                         QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(tree);
    return match.hasMatch() ? match.captured(1) : QString();
}

int field(const QString &text, const QString &pattern)
{
    const QRegularExpressionMatch match = QRegularExpression(pattern).match(text);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT
private slots:
    void startupFailureIsReported_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("environment"); // NAME=value; "NAME=" removes it
        QTest::newRow("unknown platform plugin by variable")
            << QStringList{} << QStringList{QStringLiteral("QT_QPA_PLATFORM=doesnotexist")};
        QTest::newRow("unknown platform plugin by option")
            << QStringList{QStringLiteral("-platform"), QStringLiteral("doesnotexist")} << QStringList{};
        QTest::newRow("no display")
            << QStringList{} << QStringList{QStringLiteral("QT_QPA_PLATFORM=xcb"), QStringLiteral("DISPLAY="),
                                            QStringLiteral("WAYLAND_DISPLAY=")};
    }
    void startupFailureIsReported()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, environment);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        for (const QString &entry : environment) {
            const QString name = entry.section(QLatin1Char('='), 0, 0);
            const QString value = entry.section(QLatin1Char('='), 1);
            if (value.isEmpty())
                env.remove(name);
            else
                env.insert(name, value);
        }
        QProcess console;
        console.setProcessEnvironment(env);
        console.start(QString::fromUtf8(TestPaths::consoleExecutable), arguments);
        QVERIFY(console.waitForFinished(30000));
        const QString errors = QString::fromUtf8(console.readAllStandardError());
        QCOMPARE(console.exitStatus(), QProcess::NormalExit); // ended, not aborted
        QVERIFY(console.exitCode() != 0);
        QVERIFY2(errors.contains(FailureText + QLatin1Char(':')), qPrintable(errors));
    }

    void windowOpensCentredWithItsMinimum()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("needs an X display (scripts/with-test-session)");
        if (QStandardPaths::findExecutable(QStringLiteral("xwininfo")).isEmpty())
            QSKIP("xwininfo is missing");
        QTemporaryDir dir;
        QProcess console;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        console.setProcessEnvironment(env);
        console.start(QString::fromUtf8(TestPaths::consoleExecutable),
                      {QStringLiteral("--settings-file"), dir.filePath(QStringLiteral("settings.ini"))});
        QVERIFY(console.waitForStarted());

        // Window stats once it is mapped, then its size hints.
        QString id;
        QString info;
        QTRY_VERIFY_WITH_TIMEOUT(!(id = mainWindowId()).isEmpty()
                                     && (info = xwininfo({QStringLiteral("-id"), id})).contains(QLatin1String("IsViewable")),
                                 20000);
        const QString hints = xwininfo({QStringLiteral("-id"), id, QStringLiteral("-size")});
        const QString root = xwininfo({QStringLiteral("-root")});

        console.terminate();
        console.waitForFinished(10000);

        QCOMPARE(field(info, QStringLiteral("Width: (\\d+)")), 1440);
        QCOMPARE(field(info, QStringLiteral("Height: (\\d+)")), 900);
        QCOMPARE(field(hints, QStringLiteral("minimum size: (\\d+) by")), 1120);
        QCOMPARE(field(hints, QStringLiteral("minimum size: \\d+ by (\\d+)")), 720);
        QVERIFY2(!hints.contains(QLatin1String("maximum size")), qPrintable(hints));
        const int screenWidth = field(root, QStringLiteral("Width: (\\d+)"));
        const int screenHeight = field(root, QStringLiteral("Height: (\\d+)"));
        const int x = field(info, QStringLiteral("Absolute upper-left X:\\s+(-?\\d+)"));
        const int y = field(info, QStringLiteral("Absolute upper-left Y:\\s+(-?\\d+)"));
        QVERIFY2(qAbs(x - (screenWidth - 1440) / 2) <= 1, qPrintable(info));
        QVERIFY2(qAbs(y - (screenHeight - 900) / 2) <= 1, qPrintable(info));
    }
};

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
