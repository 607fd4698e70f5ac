// test-links: tessivo_host
#include "LiveController.h"
#include "ProcessMemory.h"
#include "ReferenceService.h"
#include "app/core/LiveUpdates.h"
#include "monitoring/AlertWatcher.h"
#include "service/Records.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

using namespace ReferenceAccounts;

namespace {

// The alert watcher polling the reference service as fast as it answers while
// the alerts change underneath: every change that qualifies notifies exactly
// once, memory stays flat, and nothing notifies once the session has ended or
// in the demo.

constexpr std::chrono::milliseconds FastPeriod{1};
constexpr int Rounds = 140;
constexpr int PollsPerRound = 25;
// Resident memory may move with the allocator, never grow with the polls.
constexpr qint64 GrowthBoundKb = 48 * 1024;

struct Change {
    const char *what;
    int notifications; // how many this change must raise
};

// One change per round, in turn; `alert` is the alert added in the round's
// cycle that the later changes of the cycle act on.
const Change Cycle[] = {
    {"new critical", 1}, {"new acknowledged warning", 1},
    {"new info", 0},     {"new resolved warning", 0},
    {"resolve", 1},      {"reopen", 0},
    {"acknowledge", 0},
};

} // namespace

class TestWatcherSoak : public QObject
{
    Q_OBJECT

private slots:
    void soak();
};

void TestWatcherSoak::soak()
{
    ReferenceService service(QStringList{QStringLiteral("--quiet")});
    QVERIFY2(service.isReady(), qPrintable(service.errorString()));
    LiveController console(service.baseUrl());
    AlertWatcher &watcher = console.c().live()->alertWatcher();
    watcher.setPeriod(FastPeriod);
    QSignalSpy polls(&watcher, &AlertWatcher::pollFinished);
    QVERIFY(console.signIn(ownerEmail, ownerPassword).ok());
    // Woken by each poll's end (QTest::qWaitFor would sleep between looks).
    const auto waitPolls = [&polls](int count) {
        const qsizetype target = polls.size() + count;
        while (polls.size() < target)
            if (!polls.wait(10000))
                return false;
        return true;
    };
    QVERIFY(waitPolls(100)); // warmed up: caches and buffers in place
    const qint64 startKb = ProcessMemory::residentKb();
    QElapsedTimer clock;
    clock.start();
    const qsizetype startPolls = polls.size();

    int expected = 0;
    int resolves = 0;
    QString current; // the cycle's alert
    for (int round = 0; round < Rounds; ++round) {
        const Change &change = Cycle[round % std::size(Cycle)];
        const QString what = QString::fromLatin1(change.what);
        const auto add = [&](const char *severity, const char *status) {
            return Records::id(
                service.addAlert(QJsonObject{{QStringLiteral("severity"), QString::fromLatin1(severity)},
                                             {QStringLiteral("status"), QString::fromLatin1(status)}}));
        };
        if (what == QLatin1String("new critical"))
            current = add("critical", "open");
        else if (what == QLatin1String("new acknowledged warning"))
            add("warning", "acknowledged");
        else if (what == QLatin1String("new info"))
            add("info", "open");
        else if (what == QLatin1String("new resolved warning"))
            add("warning", "resolved");
        else if (what == QLatin1String("resolve"))
            ++resolves, service.setAlertStatus(current, QStringLiteral("resolved"));
        else if (what == QLatin1String("reopen"))
            service.setAlertStatus(current, QStringLiteral("open"));
        else
            service.setAlertStatus(current, QStringLiteral("acknowledged"));
        expected += change.notifications;
        // Two polls begun after the change have certainly seen it.
        QVERIFY(waitPolls(PollsPerRound));
        QVERIFY2(console.notifier.titles.size() == expected,
                 qPrintable(QStringLiteral("round %1 (%2): %3 notifications, %4 expected")
                                .arg(round)
                                .arg(what)
                                .arg(console.notifier.titles.size())
                                .arg(expected)));
    }
    const qint64 endKb = ProcessMemory::residentKb();
    const qsizetype soaked = polls.size() - startPolls;
    qInfo("soak: %lld polls in %lld ms, %d notifications; VmRSS %lld kB at start, %lld kB at end",
          static_cast<long long>(soaked), static_cast<long long>(clock.elapsed()), expected,
          static_cast<long long>(startKb), static_cast<long long>(endKb));
    QVERIFY(soaked >= Rounds * PollsPerRound);
#if !defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer holds freed memory in quarantine, so resident memory
    // grows there by design; leaks are its leak checker's to find.
    QVERIFY2(endKb - startKb < GrowthBoundKb, qPrintable(QString::number(endKb - startKb)));
#endif
    QCOMPARE(int(console.notifier.titles.filter(QStringLiteral(" behoben")).size()), resolves);

    // After sign-out: no poll, no notification.
    QVERIFY(awaitTask(console.c().session()->logout()).ok());
    QTRY_VERIFY(!watcher.isPollInFlight());
    const qsizetype signedOutPolls = polls.size();
    service.resetLog();
    service.addAlert(QJsonObject{{QStringLiteral("severity"), QStringLiteral("critical")}});
    QTest::qWait(300);
    QCOMPARE(polls.size(), signedOutPolls);
    QVERIFY(service.requests(QStringLiteral("GET"), QStringLiteral("/alert-events")).isEmpty());
    QCOMPARE(console.notifier.titles.size(), expected);

    // In the demo: the same.
    console.c().session()->openDemo();
    QVERIFY(console.c().session()->isDemo());
    QVERIFY(!console.c().live()->alertWatcherRunning());
    service.addAlert(QJsonObject{{QStringLiteral("severity"), QStringLiteral("critical")}});
    QTest::qWait(300);
    QCOMPARE(polls.size(), signedOutPolls);
    QVERIFY(service.requests().isEmpty());
    QCOMPARE(console.notifier.titles.size(), expected);
}

QTEST_GUILESS_MAIN(TestWatcherSoak)
#include "tst_watchersoak.moc"
