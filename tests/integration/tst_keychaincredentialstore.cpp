// test-links: tessivo_host
#include "AwaitTask.h"
#include "PrivateDBusDaemon.h"
#include "host/KeychainCredentialStore.h"
#include "service/TokenStore.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The tests compare this text as a whole, both in process and in the child's output, so rewording
// it in the store means rewording it here.
const QString LengthMessage = QStringLiteral("Das Sitzungstoken hat eine ungültige Länge.");
// Just the start is fixed. The reason behind the colon differs from one platform or bus to
// another, so missingStoreIsReported() checks that something follows but not what.
const QString UnavailablePrefix = QStringLiteral("Der sichere Schlüsselspeicher ist nicht verfügbar: ");

// Comparing this with an empty string makes QCOMPARE print the store's own message when a command
// fails, where a bare ok() check would print nothing but false.
QString failureText(const Result<void> &result) { return result.ok() ? QString() : result.failure().message; }

// A service name of this run's own, so a test never touches the console's
// real entry nor that of a test running beside it.
QString testService()
{
    // The process id stays the same for the whole run, so stores built in different places share
    // one service name and differ by their key alone. The child process has an id, and so a name,
    // of its own.
    return QStringLiteral(TESSIVO_APP_ID ".test-%1").arg(QCoreApplication::applicationPid());
}

// Child mode: runs the commands against whatever session bus the environment
// names and prints the outcomes, so the parent can test a missing store
// without touching its own bus connection.
int reportCommandsWithoutStore()
{
    // The length check has to come before any access to the store: the parent expects the 31-byte
    // token to be refused for its length even though no store can be reached. The 64-byte token is
    // within the bounds, so its failure can come from the store alone.
    KeychainCredentialStore store(testService());
    const auto kindAndText = [](const Failure &failure) {
        return QJsonObject{{"host", failure.kind == Failure::Kind::Host}, {"text", failure.message}};
    };
    // A command that succeeds is written as an empty object. The parent then reads host as false
    // and text as empty, so an unexpected success fails its checks.
    QJsonObject outcome;
    const Result<void> shortToken = awaitTask(store.storeRefreshToken(QString(31, QLatin1Char('s'))));
    outcome["short"] = shortToken.ok() ? QJsonObject() : kindAndText(shortToken.failure());
    const Result<void> stored = awaitTask(store.storeRefreshToken(QString(64, QLatin1Char('t'))));
    outcome["store"] = stored.ok() ? QJsonObject() : kindAndText(stored.failure());
    const Result<std::optional<QString>> loaded = awaitTask(store.loadRefreshToken());
    outcome["load"] = loaded.ok() ? QJsonObject() : kindAndText(loaded.failure());
    const Result<void> cleared = awaitTask(store.clearRefreshToken());
    outcome["clear"] = cleared.ok() ? QJsonObject() : kindAndText(cleared.failure());
    // The parent parses the whole of standard output as one JSON document, so nothing else may be
    // printed there. The exit code is 0 even when commands failed; it says that the child ran to
    // its end.
    std::fputs(QJsonDocument(outcome).toJson(QJsonDocument::Compact).constData(), stdout);
    return 0;
}

// main() looks for this option before QTest sees the arguments, since QTest refuses options it
// doesn't know.
const char *const ChildOption = "--report-commands-without-store";

// A macro, since QSKIP has to return from the test function itself.
#define REQUIRE_STORE() \
    if (!m_unavailable.isEmpty()) \
    QSKIP(qPrintable(QStringLiteral("no usable Secret Service here (run under dbus-run-session -- " \
                                    "scripts/with-test-session): ") \
                     + m_unavailable))

} // namespace

// QTest runs initTestCase() once, then each test function once per data row with cleanup() after
// each. The tests share m_store and rely on that cleanup to find its entry empty. Those that need
// a working store begin with REQUIRE_STORE, which skips them when initTestCase() noted a failure.
class TestKeychainCredentialStore : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void lengthRuleCountsBytes_data();
    void lengthRuleCountsBytes();
    void tokensAreStoredUnchanged_data();
    void tokensAreStoredUnchanged();
    void nothingStoredIsNull();
    void secondStoreReplacesFirst();
    void settingsFilesHaveEntriesOfTheirOwn();
    void missingStoreIsReported_data();
    void missingStoreIsReported();

private:
    KeychainCredentialStore m_store{testService()};
    // Empty means the store is usable. It is set once in initTestCase() and read by REQUIRE_STORE
    // and cleanup().
    QString m_unavailable; // why the positive cases cannot run here
};

void TestKeychainCredentialStore::initTestCase()
{
    // Loading is a probe that writes nothing. An entry that doesn't exist still counts as success,
    // so a failure here means the store itself can't be used. It is noted rather than reported as
    // a test failure, because the rows that expect a refusal run without a store.
    const Result<std::optional<QString>> probe = awaitTask(m_store.loadRefreshToken());
    if (!probe.ok())
        m_unavailable = probe.failure().message;
}

void TestKeychainCredentialStore::cleanup()
{
    // Without a store the clearing would fail too and turn skipped tests into failed ones. This
    // removes the entry of m_store alone; entries under other keys are left to the test that made
    // them.
    if (m_unavailable.isEmpty())
        QCOMPARE(failureText(awaitTask(m_store.clearRefreshToken())), QString());
}

void TestKeychainCredentialStore::lengthRuleCountsBytes_data()
{
    QTest::addColumn<QString>("token");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("empty") << QString() << false;
    // The next four rows stand on both sides of both bounds: 31 is refused and 32 accepted, 2048
    // accepted and 2049 refused.
    QTest::newRow("31 bytes") << QString(31, QLatin1Char('a')) << false;
    QTest::newRow("32 bytes") << QString(32, QLatin1Char('a')) << true;
    QTest::newRow("2048 bytes") << QString(2048, QLatin1Char('a')) << true;
    QTest::newRow("2049 bytes") << QString(2049, QLatin1Char('a')) << false;
    // 20 characters, 40 bytes: the rule counts bytes, not characters.
    QTest::newRow("20 two-byte characters") << QString(20, QChar(0x00E9)) << true;
    // 1025 characters but 2050 bytes.
    QTest::newRow("1025 two-byte characters") << QString(1025, QChar(0x00FC)) << false;
    // 11 characters of three bytes each: 33 bytes.
    QTest::newRow("11 three-byte characters") << QString(11, QChar(0x20AC)) << true;
}

void TestKeychainCredentialStore::lengthRuleCountsBytes()
{
    QFETCH(QString, token);
    QFETCH(bool, accepted);
    // The refused rows run on a machine without a store as well, because the length is judged
    // before the store is asked.
    if (accepted)
        REQUIRE_STORE();
    // The bounds are the token's, also when the entry carries it with the
    // address of its server.
    const QString wrapped = TokenStore::encode({QStringLiteral("https://api.example.test"), token});
    // A rule that measured the whole entry would fail here: the address would lift a 31-byte token
    // over the lower bound and push a 2048-byte token over the upper one.
    for (const QString &secret : {token, wrapped}) {
        const Result<void> stored = awaitTask(m_store.storeRefreshToken(secret));
        if (!accepted) {
            QVERIFY(!stored.ok());
            QCOMPARE(stored.failure().kind, Failure::Kind::Host);
            QCOMPARE(stored.failure().message, LengthMessage);
            continue;
        }
        QCOMPARE(failureText(stored), QString());
        const Result<std::optional<QString>> loaded = awaitTask(m_store.loadRefreshToken());
        QVERIFY(loaded.ok());
        // The entry comes back as it was handed in, so a wrapped token is returned still wrapped
        // and not as the bare token.
        QCOMPARE(loaded.value(), std::optional<QString>(secret));
    }
}

void TestKeychainCredentialStore::settingsFilesHaveEntriesOfTheirOwn()
{
    REQUIRE_STORE();
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Neither file is ever created, so the key has to come from the path alone, without the file
    // being there.
    const QString one = dir.filePath(QStringLiteral("one.ini"));
    const QString other = dir.filePath(QStringLiteral("other.ini"));
    // The same file by another spelling is the same console.
    QCOMPARE(KeychainCredentialStore::keyForSettingsFile(dir.path() + QStringLiteral("/./one.ini")),
             KeychainCredentialStore::keyForSettingsFile(one));
    QCOMPARE(KeychainCredentialStore::keyForSettingsFile(QString()), QStringLiteral("refresh-token"));

    // Both stores use the service name of m_store, so nothing but the key keeps the three entries
    // apart.
    KeychainCredentialStore first(testService(), KeychainCredentialStore::keyForSettingsFile(one));
    KeychainCredentialStore second(testService(), KeychainCredentialStore::keyForSettingsFile(other));
    const QString firstToken(40, QLatin1Char('1'));
    QCOMPARE(failureText(awaitTask(first.storeRefreshToken(firstToken))), QString());
    QCOMPARE(awaitTask(second.loadRefreshToken()).value(), std::nullopt);
    QCOMPARE(awaitTask(m_store.loadRefreshToken()).value(), std::nullopt);
    // Clearing the empty neighbour must succeed and must not reach the first store's entry, which
    // the next line loads again.
    QCOMPARE(failureText(awaitTask(second.clearRefreshToken())), QString());
    QCOMPARE(awaitTask(first.loadRefreshToken()).value(), std::optional<QString>(firstToken));
    // cleanup() doesn't know this key, so the entry is removed here.
    QCOMPARE(failureText(awaitTask(first.clearRefreshToken())), QString());
}

void TestKeychainCredentialStore::tokensAreStoredUnchanged_data()
{
    QTest::addColumn<QString>("token");
    // Each row also has to meet the length rule. The one with the line break has 23 + 1 + 17 = 41
    // bytes. Trimming, a conversion to Latin-1 or reading just one line would each spoil one of
    // them.
    QTest::newRow("blanks at both ends") << QStringLiteral("  eyJhbGciOiJIUzI1NiJ9.payload.signature  ");
    QTest::newRow("umlauts and emoji") << QStringLiteral("Grüße-aus-München-🙂-0123456789abcdef");
    QTest::newRow("line break inside") << QStringLiteral("first-line-of-the-token\nsecond-line-of-it");
}

void TestKeychainCredentialStore::tokensAreStoredUnchanged()
{
    REQUIRE_STORE();
    QFETCH(QString, token);
    QCOMPARE(failureText(awaitTask(m_store.storeRefreshToken(token))), QString());
    const Result<std::optional<QString>> loaded = awaitTask(m_store.loadRefreshToken());
    QVERIFY(loaded.ok());
    QCOMPARE(loaded.value(), std::optional<QString>(token));
}

void TestKeychainCredentialStore::nothingStoredIsNull()
{
    REQUIRE_STORE();
    // This holds because cleanup() emptied the entry after the test before. Nothing stored is a
    // success without a value, not a failure.
    const Result<std::optional<QString>> before = awaitTask(m_store.loadRefreshToken());
    QVERIFY(before.ok());
    QCOMPARE(before.value(), std::nullopt);

    // Clearing an empty entry succeeds, twice in a row too.
    QCOMPARE(failureText(awaitTask(m_store.clearRefreshToken())), QString());
    QCOMPARE(failureText(awaitTask(m_store.clearRefreshToken())), QString());

    QCOMPARE(failureText(awaitTask(m_store.storeRefreshToken(QString(40, QLatin1Char('x'))))), QString());
    QCOMPARE(failureText(awaitTask(m_store.clearRefreshToken())), QString());
    const Result<std::optional<QString>> after = awaitTask(m_store.loadRefreshToken());
    QVERIFY(after.ok());
    QCOMPARE(after.value(), std::nullopt);
}

void TestKeychainCredentialStore::secondStoreReplacesFirst()
{
    REQUIRE_STORE();
    // The second token is shorter, 36 characters against 48, so a remainder of the first would
    // show up in the comparison.
    const QString first = QString(48, QLatin1Char('1'));
    const QString second = QString(36, QLatin1Char('2'));
    QCOMPARE(failureText(awaitTask(m_store.storeRefreshToken(first))), QString());
    QCOMPARE(failureText(awaitTask(m_store.storeRefreshToken(second))), QString());
    const Result<std::optional<QString>> loaded = awaitTask(m_store.loadRefreshToken());
    QVERIFY(loaded.ok());
    QCOMPARE(loaded.value(), std::optional<QString>(second));

    // One entry only: after one clear nothing is left.
    QCOMPARE(failureText(awaitTask(m_store.clearRefreshToken())), QString());
    const Result<std::optional<QString>> cleared = awaitTask(m_store.loadRefreshToken());
    QVERIFY(cleared.ok());
    QCOMPARE(cleared.value(), std::nullopt);
}

void TestKeychainCredentialStore::missingStoreIsReported_data()
{
    QTest::addColumn<QString>("busAddress"); // empty: start a bus without any service
    QTest::newRow("session bus without a secret service") << QString();
    // Here the connection to the bus itself fails, while in the row above the bus answers but
    // nobody on it offers the service.
    QTest::newRow("no session bus") << QStringLiteral("unix:path=/nonexistent/tessivo-test-bus");
}

void TestKeychainCredentialStore::missingStoreIsReported()
{
    QFETCH(QString, busAddress);
#ifdef Q_OS_WIN
    QSKIP("the credential store is the Windows Credential Manager, not a service on a session bus");
#endif
    // Declared outside the if block so that the bus lives until the child has ended.
    PrivateDBusDaemon daemon;
    if (busAddress.isEmpty()) {
        if (!daemon.start())
            QSKIP("dbus-daemon is not available");
        busAddress = daemon.address();
    }

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // This replaces the inherited address; otherwise the child would reach the real session bus
    // and might find a working store there.
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress);
    child.setProcessEnvironment(environment);
    // The child is this same program, which main() sends to reportCommandsWithoutStore() because
    // of the option.
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(ChildOption)});
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitCode(), 0);
    // Output that isn't JSON gives an empty object, so the comparisons below fail instead of
    // passing unnoticed.
    const QJsonObject outcome = QJsonDocument::fromJson(child.readAllStandardOutput()).object();

    QCOMPARE(outcome["short"].toObject()["text"].toString(), LengthMessage);
    for (const char *command : {"store", "load", "clear"}) {
        const QJsonObject failure = outcome[QLatin1String(command)].toObject();
        QVERIFY2(failure["host"].toBool(), command);
        const QString text = failure["text"].toString();
        QVERIFY2(text.startsWith(UnavailablePrefix) && text.size() > UnavailablePrefix.size(),
                 qPrintable(QLatin1String(command) + QLatin1String(": ") + text));
    }
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Checked before the test object is built, so the child creates just the one store it reports
    // on.
    if (app.arguments().contains(QLatin1String(ChildOption)))
        return reportCommandsWithoutStore();
    TestKeychainCredentialStore test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_keychaincredentialstore.moc"
