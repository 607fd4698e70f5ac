// test-links: tessivo_service
#include "TestPaths.h"
#include "service/LocalSettings.h"

#include <QDebug>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#ifdef Q_OS_WIN
#include <QDeadlineTimer>
#include <cwchar>
#include <qt_windows.h>
#endif

namespace {

// startupFailureIsReported looks for this text, followed by a colon, in the console's standard
// error, so the two wordings have to change together.
const QString FailureText = QStringLiteral("Tessivo Control konnte nicht gestartet werden");

#ifdef Q_OS_WIN
// Answers the message boxes (dialog windows) that process shows with OK, as
// its user would.
void confirmMessageBoxes(qint64 processId)
{
    // The window API reports process ids as DWORD, so the id is narrowed once here. The callback
    // gets this local's address through LPARAM, which works because EnumWindows makes all its
    // calls before it returns.
    DWORD process = DWORD(processId);
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            // Sixteen characters are enough: a longer class name is cut off and then can't equal
            // the six characters of the dialog class.
            wchar_t className[16] = {};
            GetClassNameW(window, className, 16);
            if (owner == *reinterpret_cast<DWORD *>(data) && IsWindowVisible(window)
                && std::wcscmp(className, L"#32770") == 0) {
                // Posting returns without waiting for the other process, so a console that is slow
                // to react can't block the test.
                PostMessageW(window, WM_COMMAND, IDOK, 0);
            }
            // TRUE keeps the enumeration going, so several open boxes are answered in one pass.
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&process));
}
#endif

// Runs xwininfo with the arguments (on `display`, else the current one);
// "" when it fails.
QString xwininfo(const QStringList &arguments, const QString &display = {})
{
    QProcess process;
    if (!display.isEmpty()) {
        // A process environment that is set replaces the inherited one as a whole, so it starts as
        // a copy and only DISPLAY changes. Otherwise PATH and the rest would be lost.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display);
        process.setProcessEnvironment(env);
    }
    process.start(QStringLiteral("xwininfo"), arguments);
    // waitForFinished is also false when the program could not be started, so a missing xwininfo
    // gives "" as well.
    if (!process.waitForFinished(10000) || process.exitCode() != 0)
        return {};
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// The id of the console's main window. Qt also leaves a hidden 1x1 window
// with the same title, so the window is found by its class, not its name.
QString mainWindowId(const QString &display = {})
{
    const QString tree = xwininfo({QStringLiteral("-root"), QStringLiteral("-tree")}, display);
    // The multiline option lets ^ match at every line of the tree, not just at its start. The
    // expression is static because the callers poll, and it needs compiling only once.
    static const QRegularExpression line(
        QStringLiteral("^\\s*(0x[0-9a-f]+) \"Tessivo Control\": \\(\"tessivo-control\""),
        QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(tree);
    // Empty as long as no such window exists, which the callers take as "not yet" and ask again.
    return match.hasMatch() ? match.captured(1) : QString();
}

// The first capture of the pattern as a number: "Width: 1440" with "Width: (\\d+)" gives 1440.
// Without a match it is -1, which no width or height can be, as their patterns capture digits
// only.
int field(const QString &text, const QString &pattern)
{
    const QRegularExpressionMatch match = QRegularExpression(pattern).match(text);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// An X server of its own with one screen of the given size; stops with
// this object. Xvfb picks a free display number and tells it; the number is
// used once the server answers there (tried again when another server took it).
// Without -noreset the server resets whenever its last client leaves, and a
// console connecting right then is refused.
struct VirtualScreen {
    QProcess server;
    // Stays empty when all attempts fail, so whoever creates the object has to check it before
    // use.
    QString display;

    explicit VirtualScreen(QSize size)
    {
        for (int attempt = 0; attempt < 3 && display.isEmpty(); ++attempt) {
            // A QProcess can't be started again while it runs, so a server left from the previous
            // attempt has to end first.
            stop();
            // Display number 1 after -displayfd is the descriptor of standard output, which is
            // read below. A size of 1280x800 gives the screen argument "1280x800x24".
            server.start(QStringLiteral("Xvfb"),
                         {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                          QStringLiteral("tcp"), QStringLiteral("-noreset"), QStringLiteral("-screen"),
                          QStringLiteral("0"),
                          QStringLiteral("%1x%2x24").arg(size.width()).arg(size.height())});
            if (!server.waitForStarted())
                continue;
            QByteArray number;
            // The number can arrive in pieces, and the newline marks it as complete: "99\n"
            // becomes ":99". The wait fails after ten silent seconds or when the server ends,
            // which also leaves the loop.
            while (!number.endsWith('\n') && server.waitForReadyRead(10000))
                number += server.readAllStandardOutput();
            const QString candidate = QLatin1Char(':') + QString::fromLatin1(number.trimmed());
            // Asking for the width as well as for an answer tells this server from one of another
            // width that holds the same number. Only then is the display published, which ends the
            // attempts.
            if (!number.trimmed().isEmpty()
                && QTest::qWaitFor(
                    [&] {
                        return xwininfo({QStringLiteral("-root")}, candidate)
                            .contains(QStringLiteral("Width: %1").arg(size.width()));
                    },
                    5000))
                display = candidate;
        }
    }
    ~VirtualScreen() { stop(); }

    // Does nothing when no server runs, so the constructor can call it before its first attempt
    // and the destructor after a failed one.
    void stop()
    {
        if (server.state() == QProcess::NotRunning)
            return;
        server.terminate();
        server.waitForFinished(5000);
    }
};

// What the X server reports, not what the console believes: the position is absolute on the
// screen, and a value that xwininfo did not print is -1.
struct WindowStats {
    QRect geometry;
    QSize minimum;
};

// Starts the console on `display` with `settingsPath` and reads where its
// window stands once mapped; the console ends afterwards.
std::optional<WindowStats> openedWindow(const QString &display, const QString &settingsPath)
{
    QProcess console;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The window is looked up with an X11 tool, so the console must be an X client even where the
    // session would choose another platform.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    if (!display.isEmpty())
        env.insert(QStringLiteral("DISPLAY"), display);
    console.setProcessEnvironment(env);
    // The console's errors go straight to the test's own standard error, where they help to
    // explain a window that never came.
    console.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    console.start(QString::fromUtf8(TestPaths::consoleExecutable),
                  {QStringLiteral("--settings-file"), settingsPath});
    if (!console.waitForStarted())
        return std::nullopt;
    QString id;
    QString info;
    // The condition fills id and info as it is polled. The id comes first, so that xwininfo is
    // never asked about an empty one, and both hold the values of the last poll afterwards.
    const bool mapped = QTest::qWaitFor(
        [&] {
            return !(id = mainWindowId(display)).isEmpty()
                && (info = xwininfo({QStringLiteral("-id"), id}, display))
                       .contains(QLatin1String("IsViewable"));
        },
        45000);
    // Placement follows the mapping within the same turn; let it settle.
    QTest::qWait(300);
    // Read again, since the answer that ended the polling may still hold the position from before
    // the placement.
    if (mapped)
        info = xwininfo({QStringLiteral("-id"), id}, display);
    const QString hints
        = mapped ? xwininfo({QStringLiteral("-id"), id, QStringLiteral("-size")}, display) : QString();
    // Comes before the check of mapped, so the console is ended on both ways out, and the caller
    // can then drop its display and settings directory.
    console.terminate();
    console.waitForFinished(10000);
    if (!mapped)
        return std::nullopt;
    // The patterns for X and Y accept a minus sign, so a window that sticks out at the left or top
    // is reported as such.
    return WindowStats{QRect(field(info, QStringLiteral("Absolute upper-left X:\\s+(-?\\d+)")),
                             field(info, QStringLiteral("Absolute upper-left Y:\\s+(-?\\d+)")),
                             field(info, QStringLiteral("Width: (\\d+)")),
                             field(info, QStringLiteral("Height: (\\d+)"))),
                       QSize(field(hints, QStringLiteral("minimum size: (\\d+) by")),
                             field(hints, QStringLiteral("minimum size: \\d+ by (\\d+)")))};
}

} // namespace

// Each test runs the real console as a process of its own and judges it from outside: by exit code
// and error text, or by what xwininfo says about its window.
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
        // Both display variables have empty values and are therefore removed, which leaves the xcb
        // plugin without a server to connect to.
        QTest::newRow("no display") << QStringList{}
                                    << QStringList{QStringLiteral("QT_QPA_PLATFORM=xcb"),
                                                   QStringLiteral("DISPLAY="),
                                                   QStringLiteral("WAYLAND_DISPLAY=")};
    }
    void startupFailureIsReported()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, environment);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // A platform set for the test session must not reach the console. Rows that need the
        // variable set it again in the loop below.
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        for (const QString &entry : environment) {
            // "QT_QPA_PLATFORM=xcb" gives the name before the first '=' and the value "xcb". The
            // value runs to the end of the entry, so it may contain further '=' characters.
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
#ifdef Q_OS_WIN
        // Without a platform plugin, Qt tells a Windows user so in a message
        // box of its own when the program has no console window, and ends
        // once it is answered.
        const QDeadlineTimer deadline(30000);
        // A box can appear at any moment and block the console until it is answered, so short
        // waits alternate with a look for boxes.
        while (!console.waitForFinished(200) && !deadline.hasExpired())
            confirmMessageBoxes(console.processId());
        // The loop also ends at the deadline, so the state tells whether the console really
        // finished.
        QCOMPARE(console.state(), QProcess::NotRunning);
#else
        QVERIFY(console.waitForFinished(30000));
#endif
        const QString errors = QString::fromUtf8(console.readAllStandardError());
        QCOMPARE(console.exitStatus(), QProcess::NormalExit); // ended, not aborted
        QVERIFY(console.exitCode() != 0);
        // The colon makes sure the message goes on after the fixed text. On failure the whole
        // error output is printed.
        QVERIFY2(errors.contains(FailureText + QLatin1Char(':')), qPrintable(errors));
    }

    void windowOpensCentredWithItsMinimum()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("needs an X display (scripts/with-test-session)");
        if (QStandardPaths::findExecutable(QStringLiteral("xwininfo")).isEmpty())
            QSKIP("xwininfo is missing");
        // A fresh directory holds no settings file, so no remembered frame can influence the size
        // and position tested here.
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
        // On timeout this macro leaves the test at once; the QProcess destructor then kills the
        // console.
        QTRY_VERIFY_WITH_TIMEOUT(
            !(id = mainWindowId()).isEmpty()
                && (info = xwininfo({QStringLiteral("-id"), id})).contains(QLatin1String("IsViewable")),
            20000);
        const QString hints = xwininfo({QStringLiteral("-id"), id, QStringLiteral("-size")});
        const QString root = xwininfo({QStringLiteral("-root")});

        // Everything is measured by now. Ending the console before the comparisons means a failed
        // one doesn't leave it running.
        console.terminate();
        console.waitForFinished(10000);

        QCOMPARE(field(info, QStringLiteral("Width: (\\d+)")), 1440);
        QCOMPARE(field(info, QStringLiteral("Height: (\\d+)")), 900);
        QCOMPARE(field(hints, QStringLiteral("minimum size: (\\d+) by")), 1120);
        QCOMPARE(field(hints, QStringLiteral("minimum size: \\d+ by (\\d+)")), 720);
        // With no maximum among the hints, the window can still be enlarged.
        QVERIFY2(!hints.contains(QLatin1String("maximum size")), qPrintable(hints));
        const int screenWidth = field(root, QStringLiteral("Width: (\\d+)"));
        const int screenHeight = field(root, QStringLiteral("Height: (\\d+)"));
        const int x = field(info, QStringLiteral("Absolute upper-left X:\\s+(-?\\d+)"));
        const int y = field(info, QStringLiteral("Absolute upper-left Y:\\s+(-?\\d+)"));
        // On a 1920x1080 screen this expects x = 240 and y = 90. One pixel of tolerance covers an
        // odd difference, which can be halved either way.
        QVERIFY2(qAbs(x - (screenWidth - 1440) / 2) <= 1, qPrintable(info));
        QVERIFY2(qAbs(y - (screenHeight - 900) / 2) <= 1, qPrintable(info));
    }

    // On a laptop screen the window opens at the screen's size, inside it;
    // a remembered frame is used on a screen that holds it, and not where
    // the screen it was on is gone.
    void windowFitsSmallScreens_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QRect>("remembered"); // null: none
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QSize>("minimum");
        // Without a remembered frame, a screen below 1440x900 sets the size, while the usual
        // minimum still fits.
        QTest::newRow("1280x800") << QSize(1280, 800) << QRect() << QRect(0, 0, 1280, 800)
                                  << QSize(1120, 720);
        QTest::newRow("1366x768") << QSize(1366, 768) << QRect() << QRect(0, 0, 1366, 768)
                                  << QSize(1120, 720);
        // 1024 is below 1120 and 600 below 720, so keeping the usual minimum would push the window
        // past the screen's edges.
        QTest::newRow("1024x600: the minimum gives way")
            << QSize(1024, 600) << QRect() << QRect(0, 0, 1024, 600) << QSize(1024, 600);
        // The frame ends at 100 + 1150 = 1250 and 20 + 730 = 750, inside 1366x768, so it is
        // expected back unchanged.
        QTest::newRow("remembered on this screen")
            << QSize(1366, 768) << QRect(100, 20, 1150, 730) << QRect(100, 20, 1150, 730) << QSize(1120, 720);
        // x = 2400 lies beyond the 1366 pixels of this screen. The size is kept and centred: (1366
        // - 1200) / 2 = 83 and (768 - 740) / 2 = 14.
        QTest::newRow("remembered on a screen that is gone")
            << QSize(1366, 768) << QRect(2400, 100, 1200, 740) << QRect(83, 14, 1200, 740)
            << QSize(1120, 720);
    }
    void windowFitsSmallScreens()
    {
        QFETCH(QSize, screen);
        QFETCH(QRect, remembered);
        QFETCH(QRect, geometry);
        QFETCH(QSize, minimum);
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()
            || QStandardPaths::findExecutable(QStringLiteral("xwininfo")).isEmpty())
            QSKIP("Xvfb or xwininfo is missing");
        // Lives until the test returns, so the server outlasts the console that openedWindow
        // starts on it.
        VirtualScreen virtualScreen(screen);
        QVERIFY(!virtualScreen.display.isEmpty());
        QTemporaryDir dir;
        const QString settingsPath = dir.filePath(QStringLiteral("settings.ini"));
        // The braces matter: QSettings writes its pending changes when it is destroyed, so the
        // file is complete before the console reads it.
        if (!remembered.isNull()) {
            QSettings settings(settingsPath, QSettings::IniFormat);
            LocalSettings(settings).saveWindowFrame({remembered, false});
        }
        const std::optional<WindowStats> window = openedWindow(virtualScreen.display, settingsPath);
        QVERIFY(window);
        // Checked before the exact values, so a window that leaves the screen is reported with its
        // geometry.
        QVERIFY2(QRect(QPoint(), screen).contains(window->geometry),
                 qPrintable(QDebug::toString(window->geometry)));
        QCOMPARE(window->geometry, geometry);
        QCOMPARE(window->minimum, minimum);
    }
};

// The test needs no display for itself; the windows belong to the processes it starts.
QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
