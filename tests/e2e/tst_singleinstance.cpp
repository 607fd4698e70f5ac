// One console per user: links on the command line, links handed over by a
// later start, and the socket of a crashed console. The real executable,
// started twice, against the reference service.
#include "host/SingleInstance.h"
#include "service/LocalSettings.h"
#include "ReferenceService.h"
#include "TestPaths.h"

#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

constexpr int StartTimeoutMs = 30000;
const QString VerifyLink = QStringLiteral("tessivo-control://verify-email?token=%1")
                               .arg(QLatin1String(ReferenceAccounts::verificationToken));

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
            console->terminate();
            if (!console->waitForFinished(10000))
                console->kill();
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

    // Tokens of the verification requests the service received.
    int verificationsWith(const char *token)
    {
        int count = 0;
        for (const LoggedRequest &request : service.requests(QStringLiteral("POST"), QStringLiteral("/auth/email/verify")))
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
        if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
            QSKIP("needs a private XDG_RUNTIME_DIR (scripts/with-test-session)");
    }

    // The verification link opens the verification screen, which sends its
    // token at once: given to the first start, or handed over by a second
    // one to the console that is already running (on another link's screen).
    void verificationLinkReachesTheRunningConsole_data()
    {
        QTest::addColumn<bool>("handedOver");
        QTest::newRow("on the command line") << false;
        QTest::newRow("from a second start") << true;
    }
    void verificationLinkReachesTheRunningConsole()
    {
        QFETCH(bool, handedOver);
        Consoles consoles;
        QVERIFY2(consoles.service.isReady(), qPrintable(consoles.service.errorString()));
        QProcess &first = consoles.start(
            {handedOver ? QStringLiteral("tessivo-control://reset-password?token=r-1") : VerifyLink});
        if (handedOver) {
            QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(consoles.socketPath()), StartTimeoutMs);
            QVERIFY(consoles.handsOver({VerifyLink}));
        }
        QTRY_COMPARE_WITH_TIMEOUT(consoles.verificationsWith(ReferenceAccounts::verificationToken), 1, StartTimeoutMs);
        QCOMPARE(first.state(), QProcess::Running);
        // A start without a link only brings the window forward.
        QVERIFY(consoles.handsOver({}));
        QCOMPARE(first.state(), QProcess::Running);
    }

    // A console that crashed leaves its socket behind; the next start finds
    // nobody answering, takes the name over and serves later starts itself.
    void socketOfACrashedConsoleIsTakenOver()
    {
        Consoles consoles;
        QVERIFY2(consoles.service.isReady(), qPrintable(consoles.service.errorString()));
        QProcess &crashing = consoles.start({});
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(consoles.socketPath()), StartTimeoutMs);
        crashing.kill();
        QVERIFY(crashing.waitForFinished(10000));
        QVERIFY(QFileInfo::exists(consoles.socketPath()));

        QProcess &next = consoles.start({});
        // It keeps running instead of handing over to the dead socket.
        QVERIFY(!next.waitForFinished(3000));
        QCOMPARE(next.state(), QProcess::Running);
        QVERIFY(consoles.handsOver({VerifyLink}));
        QTRY_COMPARE_WITH_TIMEOUT(consoles.verificationsWith(ReferenceAccounts::verificationToken), 1, StartTimeoutMs);
    }
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
