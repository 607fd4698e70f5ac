// test-links: tessivo_host
// The console signs in with the real transport and the real credential store
// (the test session's Secret Service), renews its access token and signs out,
// under a home directory of its own and with every logging category on.
// Afterwards neither the password nor any token the reference service issued
// appears in the log output, the process's standard error, the settings file
// or any other file under that home. Secrets are compared, never printed.
#include "LiveController.h"
#include "ReferenceService.h"
#include "host/KeychainCredentialStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <unistd.h>

using namespace ReferenceAccounts;

namespace {

// The test's own home: set before the application starts, so every path the
// console derives from it (settings, caches, temporary files) lands inside.
QTemporaryDir *g_home = nullptr;
QString stderrPath() { return g_home->filePath(QStringLiteral("stderr.log")); }

QStringList g_messages;
QtMessageHandler g_previous = nullptr;
void keepMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    g_messages.append(qFormatLogMessage(type, context, text));
    if (g_previous)
        g_previous(type, context, text);
}

// Every token the service's log shows the console using: bearer headers and
// refresh tokens in bodies.
QSet<QString> tokensInLog(ReferenceService &service)
{
    QSet<QString> out;
    for (const LoggedRequest &request : service.requests()) {
        const QString bearer = request.headers.value(QStringLiteral("authorization"));
        if (bearer.startsWith(QLatin1String("Bearer ")))
            out.insert(bearer.mid(7));
        const QString refresh
            = QJsonDocument::fromJson(request.body).object().value(QLatin1String("refresh_token")).toString();
        if (!refresh.isEmpty())
            out.insert(refresh);
    }
    return out;
}

} // namespace

class TestSecretsLeak : public QObject
{
    Q_OBJECT
private slots:
    void noSecretOutsideTheCredentialStore();
};

void TestSecretsLeak::noSecretOutsideTheCredentialStore()
{
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        QSKIP("needs the test session's Secret Service (scripts/with-test-session)");
    // Every category of the console's process speaks at every level, so that
    // nothing hides a token (the service's own log is not the console's).
    QLoggingCategory::setFilterRules(QStringLiteral("*=true"));
    g_previous = qInstallMessageHandler(keepMessage);
    ReferenceService service(QStringList{QStringLiteral("--quiet")});
    QVERIFY2(service.isReady(), qPrintable(service.errorString()));
    KeychainCredentialStore keychain(QStringLiteral(TESSIVO_APP_ID ".secrets-test"));
    auto console
        = std::make_unique<LiveController>(service.baseUrl(), Session::defaultStartAddress(),
                                           NetworkHttpTransport::DefaultTransferTimeoutMs, &keychain);
    const QString email = QString::fromLatin1(ownerEmail);
    QSet<QString> secrets{QString::fromLatin1(ownerPassword)};
    const auto collect = [&] {
        for (const QString &token : service.accessTokens(email) + service.refreshTokens(email))
            secrets.insert(token);
    };

    const Result<void> signedIn = console->signIn(ownerEmail, ownerPassword);
    QVERIFY2(signedIn.ok(), qPrintable(signedIn.failure().message));
    collect();
    // The access token ends; the next load renews it with the stored refresh token.
    service.expireAccessTokens();
    QVERIFY(awaitTask(console->c().session()->reload()).ok());
    collect();
    QCOMPARE(service.requests(QStringLiteral("POST"), QStringLiteral("/auth/refresh")).size(), 1);
    QVERIFY(awaitTask(console->c().session()->logout()).ok());
    secrets.unite(tokensInLog(service));
    QVERIFY(secrets.size() >= 5); // the password, two access and two refresh tokens at least
    console->ini.sync();
    const QString settingsPath = console->ini.fileName();
    QVERIFY(QFile::exists(settingsPath));
    qInstallMessageHandler(g_previous);
    QLoggingCategory::setFilterRules(QString());
    std::fflush(stderr);

    QStringList leaks;
    const auto scan = [&](const QString &where, const QByteArray &bytes) {
        for (const QString &secret : std::as_const(secrets))
            if (bytes.contains(secret.toUtf8()))
                leaks.append(where);
    };
    scan(QStringLiteral("log messages"), g_messages.join(QLatin1Char('\n')).toUtf8());
    int files = 0;
    QDirIterator it(g_home->path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly)) {
            ++files;
            scan(file.fileName(), file.readAll());
        }
    }
    QVERIFY(QFile::exists(stderrPath()));
    QVERIFY2(settingsPath.startsWith(g_home->path()), qPrintable(settingsPath));
    qInfo("scanned %d log messages and %d files for %lld secrets", int(g_messages.size()), files,
          static_cast<long long>(secrets.size()));
    // The requests and the session's changes were logged, the renewal among
    // them: the scan saw what a supporter would read.
    for (const char *expected :
         {"POST /auth/refresh", "tessivo.session: signed in", "tessivo.session: signed out"}) {
        QVERIFY2(std::any_of(g_messages.cbegin(), g_messages.cend(),
                             [expected](const QString &m) { return m.contains(QLatin1String(expected)); }),
                 expected);
    }
    leaks.removeDuplicates();
    QVERIFY2(leaks.isEmpty(),
             qPrintable(QStringLiteral("a secret appears in: ") + leaks.join(QStringLiteral(", "))));
}

int main(int argc, char **argv)
{
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    g_home = &home;
    qputenv("HOME", home.path().toUtf8());
    for (const char *name :
         {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME", "TMPDIR"}) {
        const QString dir = home.filePath(QString::fromLatin1(name).toLower());
        QDir().mkpath(dir);
        qputenv(name, dir.toUtf8());
    }
    // The process's standard error goes to a file under the home for the scan.
    const int savedStderr = dup(STDERR_FILENO);
    if (!std::freopen(qPrintable(home.filePath(QStringLiteral("stderr.log"))), "w", stderr))
        return 1;
    int result = 0;
    {
        QCoreApplication app(argc, argv);
        TestSecretsLeak test;
        result = QTest::qExec(&test, argc, argv);
    }
    std::fflush(stderr);
    dup2(savedStderr, STDERR_FILENO);
    return result;
}

#include "tst_secretsleak.moc"
