// test-links: tessivo_host
// Whole Workspace loads against a slow service, through the real transport:
// a stage of hundreds of requests loads completely, each request once.
#include "AwaitTask.h"
#include "MemoryCredentialStore.h"
#include "ReferenceService.h"
#include "host/NetworkHttpTransport.h"
#include "service/ApiClient.h"
#include "service/TokenStore.h"

#include <QElapsedTimer>
#include <QSet>
#include <QTest>

// Each data row starts its own reference service with a given latency and device count, signs in
// through an ApiClient on the network transport, then loads one workspace. The row passes when the
// loaded record counts, the service's request log and the last progress report all agree with a
// request total computed from the device count. The log is cleared between login and load, so only
// the load is counted.
class TestSlowServerLoad : public QObject
{
    Q_OBJECT

private slots:
    void stageOfHundredsLoadsCompletely_data();
    void stageOfHundredsLoadsCompletely();
};

void TestSlowServerLoad::stageOfHundredsLoadsCompletely_data()
{
    QTest::addColumn<int>("latencyMs");
    QTest::addColumn<int>("devices");
    // Either one waited in Qt's own queue beyond the transfer timeout.
    QTest::newRow("1000 ms per answer, 60 devices") << 1000 << 60;
    // 1000 devices make 2 + 9 + 8000 = 8011 requests, against 491 for 60 devices: this row
    // stresses queue length, the other the wait per answer.
    QTest::newRow("40 ms per answer, 1000 devices") << 40 << 1000;
}

void TestSlowServerLoad::stageOfHundredsLoadsCompletely()
{
    QFETCH(int, latencyMs);
    QFETCH(int, devices);
    ReferenceService service({QStringLiteral("--latency-ms"), QString::number(latencyMs),
                              QStringLiteral("--devices"), QString::number(devices)});
    QVERIFY2(service.isReady(), qPrintable(service.errorString()));
    // The console's own transport, with its ordinary transfer timeout.
    NetworkHttpTransport transport;
    // Locals are destroyed in reverse order, so the transport and both stores outlive the client
    // pointers declared after them.
    MemoryCredentialStore credentials;
    TokenStore tokens(credentials);
    auto made = ApiClient::create(service.baseUrl(), transport, tokens);
    QVERIFY(made.ok());
    const std::shared_ptr<ApiClient> client = made.value();
    const auto login = awaitTask(client->login(QString::fromUtf8(ReferenceAccounts::ownerEmail),
                                               QString::fromUtf8(ReferenceAccounts::ownerPassword)));
    QVERIFY(login.ok());
    service.resetLog();

    QPair<int, int> progress;
    QElapsedTimer clock;
    clock.start();
    // Each report overwrites the pair, so after the await it holds the last one.
    const auto loaded = awaitTask(client->loadWorkspace(
        QString::fromUtf8(ReferenceAccounts::mainOrganizationId), [&](int done, int started) {
            progress = {done, started};
        }));
    // Printed before the checks, so a failed load still shows how far it got.
    qInfo().noquote() << QStringLiteral("%1 devices at %2 ms per answer: %3 after %4 s, %5 of %6 requests")
                             .arg(devices)
                             .arg(latencyMs)
                             .arg(loaded.ok() ? QStringLiteral("loaded") : loaded.failure().message)
                             .arg(double(clock.elapsed()) / 1000, 0, 'f', 1)
                             .arg(progress.first)
                             .arg(2 + 9 + 8 * devices);
    // The conditional keeps failure() from being called on a successful result.
    QVERIFY2(loaded.ok(), loaded.ok() ? "" : qPrintable(loaded.failure().message));
    QCOMPARE(loaded->devices.size(), devices);
    QCOMPARE(loaded->series.size(), devices);

    // 2 + 9 + 8 per device, every one of them once.
    const int expected = 2 + 9 + 8 * devices;
    const QList<LoggedRequest> log = service.requests();
    QCOMPARE(log.size(), expected);
    // The log size alone would accept one request missing and another sent twice; the set
    // collapses repeats, so both sizes must match.
    QSet<QString> distinct;
    for (const LoggedRequest &logged : log)
        distinct.insert(logged.method + QLatin1Char(' ') + logged.path);
    QCOMPARE(distinct.size(), expected);
    QCOMPARE(progress, qMakePair(expected, expected));
}

// Runs with a QCoreApplication, which gives the network code an event loop without needing a
// display.
QTEST_GUILESS_MAIN(TestSlowServerLoad)
#include "tst_slowserverload.moc"
