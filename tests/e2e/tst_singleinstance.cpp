// One console per user: links on the command line, links handed over by a
// later start, and the socket of a crashed console. The real executable,
// started twice, against the reference service.
#include "ReferenceService.h"
#include "TestPaths.h"
#include "host/SingleInstance.h"
#include "service/LocalSettings.h"

#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

constexpr int StartTimeoutMs = 30000;
const QString VerifyLink = QStringLiteral("tessivo-control://verify-email?token=%1")
                               .arg(QLatin1String(ReferenceAccounts::verificationToken));
// The same page by a path that resolves to "//verify-email".
const QString DoubleSlashLink = QStringLiteral("tessivo-control:/.//verify-email?token=%1")
                                    .arg(QLatin1String(ReferenceAccounts::verificationToken));
// Longer than a hand-over takes.
const QString OversizedLink
    = QStringLiteral("tessivo-control://verify-email?token=") + QString(70 * 1024, u'x');

// Consoles sharing one settings file that names the reference service.
struct Consoles {
    ReferenceService service;
    QTemporaryDir dir;
    QString settingsPath = dir.filePath(QStringLiteral("settings.ini"));
    std::vector<std::unique_ptr<QProcess>> running;

    Consoles()
    {
        QSettings settings(settingsPath, QSettings::IniFormat);
        settings.setValue(LocalSettings::BackendUrlKey, service.baseUrl());
    }
    ~Consoles()
    {
        for (const auto &console : running) {
#ifdef Q_OS_WIN
            // terminate() asks a Windows program's windows to close; the
            // offscreen console has none that hear it.
            console->kill();
            console->waitForFinished(10000);
#else
            console->terminate();
            if (!console->waitForFinished(10000))
                console->kill();
#endif
        }
    }

    QProcess &start(const QStringList &arguments)
    {
        auto console = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // No window is looked at here: the offscreen platform needs no display.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        console->setProcessEnvironment(env);
        console->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        console->start(QString::fromUtf8(TestPaths::consoleExecutable),
                       QStringList{QStringLiteral("--settings-file"), settingsPath} + arguments);
        console->waitForStarted();
        running.push_back(std::move(console));
        return *running.back();
    }

    QString socketPath() const { return SingleInstance::serverName(settingsPath); }

    // A console listens at the name: on Linux its socket file stands, on
    // Windows the named pipe takes a connection (which, closed without a
    // line, asks nothing of the console).
    bool listening() const
    {
#ifdef Q_OS_WIN
        QLocalSocket probe;
        probe.connectToServer(socketPath());
        return probe.waitForConnected(1000);
#else
        return QFileInfo::exists(socketPath());
#endif
    }

    // Tokens of the verification requests the service received.
    int verificationsWith(const char *token)
    {
        int count = 0;
        for (const LoggedRequest &request :
             service.requests(QStringLiteral("POST"), QStringLiteral("/auth/email/verify")))
            count += request.body.contains(token) ? 1 : 0;
        return count;
    }

    // A later start with these arguments hands over and ends with success.
    bool handsOver(const QStringList &arguments)
    {
        QProcess &later = start(arguments);
        return later.waitForFinished(StartTimeoutMs) && later.exitStatus() == QProcess::NormalExit
            && later.exitCode() == 0;
    }
};

} // namespace

class TestSingleInstance : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
#ifndef Q_OS_WIN
        if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
            QSKIP("needs a private XDG_RUNTIME_DIR (scripts/with-test-session)");
#endif
    }

    // The verification link opens the verification screen, which sends its
    // token at once: given to the first start, or handed over by a second
    // one to the console that is already running (on another link's screen).
    void verificationLinkReachesTheRunningConsole_data()
    {
        QTest::addColumn<bool>("handedOver");
        QTest::addColumn<QString>("link");
        QTest::newRow("on the command line") << false << VerifyLink;
        QTest::newRow("from a second start") << true << VerifyLink;
        QTest::newRow("on the command line, path through //") << false << DoubleSlashLink;
        QTest::newRow("from a second start, path through //") << true << DoubleSlashLink;
    }
    void verificationLinkReachesTheRunningConsole()
    {
        QFETCH(bool, handedOver);
        QFETCH(QString, link);
        Consoles consoles;
        QVERIFY2(consoles.service.isReady(), qPrintable(consoles.service.errorString()));
        QProcess &first = consoles.start(
            {handedOver ? QStringLiteral("tessivo-control://reset-password?token=r-1") : link});
        if (handedOver) {
            QTRY_VERIFY_WITH_TIMEOUT(consoles.listening(), StartTimeoutMs);
            QVERIFY(consoles.handsOver({link}));
        }
        QTRY_COMPARE_WITH_TIMEOUT(consoles.verificationsWith(ReferenceAccounts::verificationToken), 1,
                                  StartTimeoutMs);
        QCOMPARE(first.state(), QProcess::Running);
        // A start without a link only brings the window forward.
        QVERIFY(consoles.handsOver({}));
        QCOMPARE(first.state(), QProcess::Running);
    }

    // A link longer than a hand-over takes is refused: a later start that
    // brings one ends with a failure instead of opening a window of its own,
    // a sender that streams one gets "too-long", and the running console
    // keeps taking links.
    void oversizedLinkIsRefused_data()
    {
        QTest::addColumn<bool>("fromConsole");
        QTest::newRow("from a second start") << true;
        QTest::newRow("from another sender") << false;
    }
    void oversizedLinkIsRefused()
    {
        QFETCH(bool, fromConsole);
        Consoles consoles;
        QVERIFY2(consoles.service.isReady(), qPrintable(consoles.service.errorString()));
        QProcess &first = consoles.start({});
        QTRY_VERIFY_WITH_TIMEOUT(consoles.listening(), StartTimeoutMs);

        if (fromConsole) {
#ifdef Q_OS_WIN
            QSKIP("a Windows command line holds at most 32767 characters: no second start gets a link this "
                  "long");
#endif
            QProcess &later = consoles.start({OversizedLink});
            QVERIFY(later.waitForFinished(StartTimeoutMs));
            QCOMPARE(later.exitStatus(), QProcess::NormalExit);
            QVERIFY(later.exitCode() != 0);
        } else {
            QLocalSocket sender;
            sender.connectToServer(consoles.socketPath());
            QVERIFY(sender.waitForConnected(StartTimeoutMs));
            sender.write(OversizedLink.toUtf8() + '\n');
            QByteArray answer;
            while (!answer.contains('\n') && sender.waitForReadyRead(StartTimeoutMs))
                answer += sender.readAll();
            answer += sender.readAll();
            QCOMPARE(answer, QByteArray("too-long\n"));
            QTRY_COMPARE_WITH_TIMEOUT(sender.state(), QLocalSocket::UnconnectedState, StartTimeoutMs);
        }
        QCOMPARE(first.state(), QProcess::Running);
        QVERIFY(consoles.handsOver({VerifyLink}));
        QTRY_COMPARE_WITH_TIMEOUT(consoles.verificationsWith(ReferenceAccounts::verificationToken), 1,
                                  StartTimeoutMs);
    }

    // Help, version and a refused command line answer by themselves, with
    // no display and without asking the console that runs: a listener in
    // its place that never answers would hold up a start that asked it.
    void commandLineAnswersWithoutTheRunningConsole_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("answer"); // how standard output (or, refused, standard error) begins
        QTest::newRow("--help") << QStringList{QStringLiteral("--help"), VerifyLink} << 0
                                << QStringLiteral("Aufruf: tessivo-control [OPTION …] [STARTADRESSE]\n");
        QTest::newRow("-v") << QStringList{QStringLiteral("-v")} << 0
                            << QStringLiteral("Tessivo Control " TESSIVO_VERSION "\n");
        QTest::newRow("unknown option")
            << QStringList{QStringLiteral("--frobnicate"), VerifyLink} << 2
            << QStringLiteral("tessivo-control: Unbekannte Option „--frobnicate“.\n");
    }
    void commandLineAnswersWithoutTheRunningConsole()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, answer);
        QTemporaryDir dir;
        const QString settingsPath = dir.filePath(QStringLiteral("settings.ini"));
        QLocalServer running;
        QVERIFY2(running.listen(SingleInstance::serverName(settingsPath)), qPrintable(running.errorString()));

        QProcess console;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
            env.remove(QString::fromLatin1(name));
        console.setProcessEnvironment(env);
        console.start(QString::fromUtf8(TestPaths::consoleExecutable),
                      QStringList{QStringLiteral("--settings-file"), settingsPath} + arguments);
        QVERIFY(console.waitForFinished(StartTimeoutMs));
        QCOMPARE(console.exitStatus(), QProcess::NormalExit);
        // The console writes its texts in the system's encoding (UTF-8 on
        // Linux); Windows ends a program's text lines with "\r\n".
        const QString out = QString::fromLocal8Bit(console.readAllStandardOutput()).remove(u'\r');
        const QString errors = QString::fromLocal8Bit(console.readAllStandardError()).remove(u'\r');
        QCOMPARE(console.exitCode(), exitCode);
        QVERIFY2((exitCode == 0 ? out : errors).startsWith(answer), qPrintable(out + errors));
        QVERIFY2((exitCode == 0 ? errors : out).isEmpty(), qPrintable(out + errors));
        QVERIFY(!running.waitForNewConnection(0));
    }

    // A console that crashed leaves its socket behind; the next start finds
    // nobody answering, takes the name over and serves later starts itself.
    void socketOfACrashedConsoleIsTakenOver()
    {
        Consoles consoles;
        QVERIFY2(consoles.service.isReady(), qPrintable(consoles.service.errorString()));
        QProcess &crashing = consoles.start({});
        QTRY_VERIFY_WITH_TIMEOUT(consoles.listening(), StartTimeoutMs);
        crashing.kill();
        QVERIFY(crashing.waitForFinished(10000));
#ifndef Q_OS_WIN
        // (A named pipe goes with its process; only a socket file stays.)
        QVERIFY(QFileInfo::exists(consoles.socketPath()));
#endif

        QProcess &next = consoles.start({});
        // It keeps running instead of handing over to the dead socket.
        QVERIFY(!next.waitForFinished(3000));
        QCOMPARE(next.state(), QProcess::Running);
        QVERIFY(consoles.handsOver({VerifyLink}));
        QTRY_COMPARE_WITH_TIMEOUT(consoles.verificationsWith(ReferenceAccounts::verificationToken), 1,
                                  StartTimeoutMs);
    }
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
