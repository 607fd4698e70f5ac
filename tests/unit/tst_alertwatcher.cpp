// test-links: tessivo_monitoring
#include "monitoring/AlertNotifications.h"
#include "monitoring/AlertWatcher.h"

#include <QCoroSignal>
#include <QCoroTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace std::chrono_literals;

namespace {

// Builds an alert with defaults that suit most tests: a CPU metric on "dev-1", the device the
// Fixture knows, with 96.4 observed against a threshold of 90. Tests that look at texts override
// the trailing arguments.
QJsonObject alert(const QString &id, const QString &severity, const QString &status,
                  const QString &metricKey = QStringLiteral("cpu.utilization_percent"),
                  const QString &deviceId = QStringLiteral("dev-1"), double observed = 96.4,
                  double threshold = 90)
{
    return {{"id", id},
            {"device_id", deviceId},
            {"metric_key", metricKey},
            {"severity", severity},
            {"status", status},
            {"observed_value", observed},
            {"threshold_value", threshold}};
}

// Carries only the id to match on and the name shown in the notification text.
QJsonObject device(const QString &id, const QString &name) { return {{"id", id}, {"name", name}}; }

// A notifier that answers on a later turn of the event loop, as D-Bus does,
// and can hold a notification open until released.
class FakeNotifier : public QObject, public Notifier
{
    Q_OBJECT

public:
    // The answer to permissionGranted(). When it is false, requestAnswer decides whether a request
    // for permission succeeds.
    bool granted = true;
    bool requestAnswer = false;
    // Read when a show() begins. Clearing it later does not free a call already waiting; that
    // takes released().
    bool holdShow = false;
    // Titles for which show() reports a failure instead of recording the notification.
    QStringList failingTitles;

    int permissionQueries = 0;
    int permissionRequests = 0;
    // Calls to show() that have begun and not yet ended; mostAtOnce keeps the highest value it
    // reached.
    int showing = 0;
    int mostAtOnce = 0;
    // Successful notifications in the order they ended, as title and body. Failed ones are left
    // out.
    QList<QPair<QString, QString>> shown;

    QCoro::Task<Result<bool>> permissionGranted() override
    {
        ++permissionQueries;
        co_return granted;
    }
    QCoro::Task<Result<bool>> requestPermission() override
    {
        ++permissionRequests;
        co_return requestAnswer;
    }
    QCoro::Task<Result<quint32>> show(QString title, QString body) override
    {
        // Counts this call before comparing, so a single notification gives 1 and two overlapping
        // ones give 2.
        mostAtOnce = std::max(mostAtOnce, ++showing);
        if (holdShow) {
            // Each held call waits for the next emission after it began waiting. One emitted
            // earlier is lost, so tests wait for showing to reach 1 before they release.
            auto released = qCoro(this, &FakeNotifier::released);
            co_await released;
        } else {
            // A timer of zero length gives control back to the event loop once. Without this pause
            // each call would end before the next could begin, and overlapping notifications would
            // go unnoticed.
            QTimer turn;
            turn.setSingleShot(true);
            turn.start(0);
            co_await turn;
        }
        // Lowered before the failure check, so that a failed notification also counts as ended.
        --showing;
        if (failingTitles.contains(title))
            co_return Failure::host(QStringLiteral("Benachrichtigungsdienst antwortet nicht"));
        shown.append({title, body});
        // The running number serves as the notification id, starting at 1.
        co_return quint32(shown.size());
    }

signals:
    void released();
};

// The service's alert list as the poll sees it; a poll can be held until released.
class FakeAlerts : public QObject
{
    Q_OBJECT

public:
    // Used when nextAnswers is empty. It is read only after a hold has ended, so a test can still
    // set the answer while the poll is outstanding.
    Result<QJsonArray> answer{QJsonArray()};
    QList<Result<QJsonArray>> nextAnswers; // taken first, one per poll
    // Read when a poll begins, so clearing it lets later polls through but does not free one that
    // is already waiting.
    bool hold = false;
    int calls = 0;

    QCoro::Task<Result<QJsonArray>> poll()
    {
        // Counted before the hold, so a test that sees the count rise knows that the request is
        // out.
        ++calls;
        if (hold) {
            auto released = qCoro(this, &FakeAlerts::released);
            co_await released;
        }
        // A copy: QCoro 0.8 moves from a non-const lvalue given to co_return.
        const Result<QJsonArray> current = nextAnswers.isEmpty() ? answer : nextAnswers.takeFirst();
        co_return current;
    }

signals:
    void released();
};

// One watcher over fakes with a short period, as the controller would wire it.
struct Fixture {
    // The watcher keeps using the notifier it is given, so the notifier must be declared before
    // it. Members are destroyed in reverse order, which takes the watcher down before the fakes
    // and the workspace its callbacks use.
    FakeNotifier notifier;
    FakeAlerts service;
    WorkspacePtr workspace;
    // Each list the watcher handed back, in order. Its length tells how many polls were allowed to
    // write.
    QList<QJsonArray> replaced;
    AlertWatcher watcher{notifier};

    // By default no alert is seeded, so whatever the first poll brings is new, and "dev-1" is
    // known by name.
    explicit Fixture(const QJsonArray &seeded = {},
                     const QJsonArray &devices = {device("dev-1", "srv-hamburg-01")})
    {
        auto initial = std::make_shared<Workspace>();
        initial->alerts = seeded;
        initial->devices = devices;
        workspace = initial;
        // Replaces the default of 15 seconds, so that a test can let many periods pass in a
        // fraction of a second.
        watcher.setPeriod(10ms);
    }

    void start()
    {
        // Three callbacks: one fetches the list, one gives the current workspace, and one takes
        // the new list. The workspace is read through the member at each call, so a test can
        // exchange it during a run.
        watcher.start([this] { return service.poll(); }, [this] { return workspace; },
                      [this](const QJsonArray &alerts) {
                          replaced.append(alerts);
                          // Copies the workspace and swaps the pointer instead of editing in
                          // place, so that a holder of the earlier one keeps an unchanged list.
                          auto next = std::make_shared<Workspace>(*workspace);
                          next->alerts = alerts;
                          workspace = next;
                      });
    }

    // Waits for the next poll that is not skipped to end.
    bool nextPoll()
    {
        // The spy sees only polls that end after this point. A test sets the answer first and then
        // calls this, with no event loop turn in between. It returns false if nothing ends within
        // 5 seconds.
        QSignalSpy finished(&watcher, &AlertWatcher::pollFinished);
        return finished.wait(5000);
    }

    QStringList titles() const
    {
        QStringList result;
        // Covers only notifications that were really shown; a failed one has no title here.
        for (const auto &[title, body] : notifier.shown)
            result.append(title);
        return result;
    }
};

// Builds the id-to-status map to compare with the watcher's own; the order of the entries does not
// matter.
QHash<QString, QString> statuses(std::initializer_list<std::pair<QString, QString>> entries)
{
    QHash<QString, QString> result;
    for (const auto &[id, status] : entries)
        result.insert(id, status);
    return result;
}

} // namespace

// Tests the notification texts and rules as plain functions, then the watcher's polling over the
// fakes. In a polling test the Fixture seeds a workspace, start() takes its statuses as already
// seen, and each timer tick fetches a list, notifies about changes and hands the list back. The
// tests steer this by holding and releasing the fakes, and check that a run which was stopped or
// replaced writes nothing.
class TestAlertWatcher : public QObject
{
    Q_OBJECT

private slots:
    void notificationTexts_data();
    void notificationTexts();
    void whichChangesNotify_data();
    void whichChangesNotify();

    void firstPollComesOnePeriodAfterStart();
    void seededAlertsNeverNotify();
    void newAlertsNotifyOneAtATimeInListOrder();
    void resolvingNotifiesReopeningDoesNot();
    void droppedAlertThatReturnsIsNew();
    void levelIsHonouredFromTheNextPoll();
    void failedPollChangesNothing_data();
    void failedPollChangesNothing();
    void failedNotificationIsLoggedAndCountsAsSeen();
    void refusedPermissionIsAskedForAgain();
    void ticksDuringAPollAreSkipped();
    void stoppedRunNeverWrites();
    void stopDuringNotificationsWritesNothing();
    void restartWaitsForTheEarlierPoll();
    void clearForgetsStatuses();
};

void TestAlertWatcher::notificationTexts_data()
{
    QTest::addColumn<QJsonObject>("alert");
    QTest::addColumn<bool>("deviceKnown");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("body");

    QTest::newRow("critical cpu") << alert("a", "critical", "open") << true
                                  << QStringLiteral("Tessivo · Kritisch: CPU-Auslastung")
                                  << QStringLiteral("srv-hamburg-01: 96,4 · Schwelle 90");
    // An acknowledged alert is worded like an open one; the severity gives the word after the dot.
    QTest::newRow("warning offline, thousands")
        << alert("a", "warning", "acknowledged", "agent.offline_seconds", "dev-1", 8460, 300) << true
        << QStringLiteral("Tessivo · Warnung: Gerät nicht erreichbar")
        << QStringLiteral("srv-hamburg-01: 8.460 · Schwelle 300");
    // Once resolved, the title drops the severity, and the body gives a sentence instead of the
    // measured values.
    QTest::newRow("resolved storage") << alert("a", "critical", "resolved", "storage.usage_percent") << true
                                      << QStringLiteral("Tessivo · Speicherauslastung behoben")
                                      << QStringLiteral("srv-hamburg-01: Der überwachte Wert befindet sich "
                                                        "wieder im normalen Bereich.");
    QTest::newRow("critical, unknown device") << alert("a", "critical", "open", "cpu.usage_percent", "gone")
                                              << false << QStringLiteral("Tessivo · Kritisch: CPU-Auslastung")
                                              << QStringLiteral("Unbekanntes Gerät: 96,4 · Schwelle 90");
    QTest::newRow("resolved, unknown device")
        << alert("a", "warning", "resolved", "os_update.pending") << false
        << QStringLiteral("Tessivo · Updates verfügbar behoben")
        << QStringLiteral("Unbekanntes Gerät: Der überwachte Wert befindet "
                          "sich wieder im normalen Bereich.");
    // At most three decimals, rounded: 1234.56789 becomes "1.234,568". The threshold 0.5 becomes
    // "0,5" without padding zeros.
    QTest::newRow("update count, decimals rounded")
        << alert("a", "warning", "open", "os_update.pending_count", "dev-1", 1234.56789, 0.5) << true
        << QStringLiteral("Tessivo · Warnung: Updates verfügbar")
        << QStringLiteral("srv-hamburg-01: 1.234,568 · Schwelle 0,5");
    // A metric without a label shows its key. Whole numbers get no decimals, so 91 stays "91".
    QTest::newRow("other key is its own label")
        << alert("a", "warning", "open", "memory.usage_percent", "dev-1", 91, 85) << true
        << QStringLiteral("Tessivo · Warnung: memory.usage_percent")
        << QStringLiteral("srv-hamburg-01: 91 · Schwelle 85");
}

void TestAlertWatcher::notificationTexts()
{
    QFETCH(QJsonObject, alert);
    QFETCH(bool, deviceKnown);
    QFETCH(QString, title);
    QFETCH(QString, body);
    // The title needs only the alert, while the body takes the device separately. No device at all
    // stands for one missing from the workspace.
    const std::optional<QJsonObject> known
        = deviceKnown ? std::optional<QJsonObject>(device("dev-1", "srv-hamburg-01")) : std::nullopt;
    QCOMPARE(AlertNotifications::title(alert), title);
    QCOMPARE(AlertNotifications::body(alert, known), body);
    // The separators are middle dots with a blank on each side.
    QVERIFY(title.startsWith(QStringLiteral("Tessivo \u00B7 ")));
}

// A first sighting notifies for a warning or critical alert that is open or acknowledged. A known
// alert notifies only on changing to resolved from another status. Info alerts stay quiet in both
// cases.
void TestAlertWatcher::whichChangesNotify_data()
{
    QTest::addColumn<QString>("previous"); // "-" for an alert not seen before
    QTest::addColumn<QString>("severity");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("notifies");

    QTest::newRow("new open warning") << "-"
                                      << "warning"
                                      << "open" << true;
    QTest::newRow("new acknowledged critical") << "-"
                                               << "critical"
                                               << "acknowledged" << true;
    // The user was never told of this alert, so its end is no news either.
    QTest::newRow("new resolved critical") << "-"
                                           << "critical"
                                           << "resolved" << false;
    QTest::newRow("new open info") << "-"
                                   << "info"
                                   << "open" << false;
    QTest::newRow("new alert in another status") << "-"
                                                 << "critical"
                                                 << "suppressed" << false;
    QTest::newRow("open to resolved") << "open"
                                      << "warning"
                                      << "resolved" << true;
    QTest::newRow("acknowledged to resolved") << "acknowledged"
                                              << "critical"
                                              << "resolved" << true;
    // What the earlier status was does not matter, as long as it was not already resolved.
    QTest::newRow("other status to resolved") << "suppressed"
                                              << "critical"
                                              << "resolved" << true;
    QTest::newRow("info open to resolved") << "open"
                                           << "info"
                                           << "resolved" << false;
    // Reopening is quiet because the alert has been seen before, even though it is critical.
    QTest::newRow("resolved to open") << "resolved"
                                      << "critical"
                                      << "open" << false;
    QTest::newRow("resolved stays resolved") << "resolved"
                                             << "warning"
                                             << "resolved" << false;
    QTest::newRow("open to acknowledged") << "open"
                                          << "critical"
                                          << "acknowledged" << false;
    QTest::newRow("open stays open") << "open"
                                     << "critical"
                                     << "open" << false;
}

void TestAlertWatcher::whichChangesNotify()
{
    QFETCH(QString, previous);
    QFETCH(QString, severity);
    QFETCH(QString, status);
    QFETCH(bool, notifies);
    // The text column cannot hold a missing value, so "-" stands for it and becomes an empty
    // optional here, which is not the same as an empty status.
    const std::optional<QString> before
        = previous == QLatin1String("-") ? std::nullopt : std::optional(previous);
    QCOMPARE(AlertNotifications::qualifies(alert("a", severity, status), before), notifies);
}

void TestAlertWatcher::firstPollComesOnePeriodAfterStart()
{
    FakeNotifier notifier;
    // A watcher of its own, because the Fixture has already shortened the period of the other one.
    QCOMPARE(AlertWatcher(notifier).period(), std::chrono::milliseconds(15000));
    Fixture f;
    f.start();
    QVERIFY(f.watcher.isRunning());
    // start() returns before any request is made; the first comes when the timer first fires.
    QCOMPARE(f.service.calls, 0); // not at once
    QVERIFY(f.nextPoll());
    QCOMPARE(f.service.calls, 1);
}

void TestAlertWatcher::seededAlertsNeverNotify()
{
    const QJsonArray seeded{alert("a1", "critical", "open"), alert("a2", "warning", "acknowledged")};
    Fixture f(seeded);
    f.service.answer = seeded;
    f.start();
    // The statuses are there right after start(), before any poll. This is what keeps alerts
    // already on the page from being announced.
    QCOMPARE(f.watcher.statuses(), statuses({{"a1", "open"}, {"a2", "acknowledged"}}));
    QVERIFY(f.nextPoll());
    QVERIFY(f.nextPoll());
    QCOMPARE(f.notifier.shown.size(), 0);
    // Permission is looked up only when there is something to show, so a quiet poll never asks.
    QCOMPARE(f.notifier.permissionQueries, 0);
    // The list is handed on after every poll, changed or not.
    QCOMPARE(f.replaced.size(), 2);
    QCOMPARE(f.replaced.last(), seeded);
}

void TestAlertWatcher::newAlertsNotifyOneAtATimeInListOrder()
{
    Fixture f(QJsonArray{alert("old", "critical", "open")});
    // Six alerts, three notifications: "old" was seeded, "i1" is info and "r1" was resolved before
    // it was first seen. The rest must come in list order: w1, c1, w2.
    f.service.answer = QJsonArray{
        alert("old", "critical", "open"),
        alert("w1", "warning", "open", "storage.usage_percent"),
        alert("i1", "info", "open"),
        alert("r1", "critical", "resolved"),
        alert("c1", "critical", "acknowledged", "agent.offline_seconds", "elsewhere", 8460, 300),
        alert("w2", "warning", "open", "cpu.usage_percent"),
    };
    f.start();
    QVERIFY(f.nextPoll());

    QCOMPARE(
        f.titles(),
        QStringList({"Tessivo · Warnung: Speicherauslastung", "Tessivo · Kritisch: Gerät nicht erreichbar",
                     "Tessivo · Warnung: CPU-Auslastung"}));
    // The device "elsewhere" is not in the workspace, so the body uses the placeholder name.
    QCOMPARE(f.notifier.shown[1].second, QStringLiteral("Unbekanntes Gerät: 8.460 · Schwelle 300"));
    QCOMPARE(f.notifier.shown[2].second, QStringLiteral("srv-hamburg-01: 96,4 · Schwelle 90"));
    // Each show() pauses for a turn of the event loop, so this stays 1 only if the watcher waits
    // for one notification before it starts the next.
    QCOMPARE(f.notifier.mostAtOnce, 1);
    // The info alert never asked for permission.
    QCOMPARE(f.notifier.permissionQueries, 3);
    // The alerts that did not notify are remembered too; otherwise they would count as new on the
    // next poll.
    QCOMPARE(f.watcher.statuses().size(), 6);
    QCOMPARE(f.workspace->alerts, f.service.answer.value());

    // Seen once, they stay quiet.
    QVERIFY(f.nextPoll());
    QCOMPARE(f.notifier.shown.size(), 3);
}

void TestAlertWatcher::resolvingNotifiesReopeningDoesNot()
{
    // Three known alerts, each with a different change: "a" is resolved, "b" is opened again and
    // "c" is acknowledged. Only the first is news.
    Fixture f(QJsonArray{alert("a", "critical", "open", "storage.usage_percent"),
                         alert("b", "warning", "resolved"), alert("c", "warning", "open")});
    f.service.answer = QJsonArray{alert("a", "critical", "resolved", "storage.usage_percent"),
                                  alert("b", "warning", "open"), alert("c", "warning", "acknowledged")};
    f.start();
    QVERIFY(f.nextPoll());
    QCOMPARE(f.titles(), QStringList({"Tessivo · Speicherauslastung behoben"}));
    QCOMPARE(f.notifier.shown[0].second,
             QStringLiteral("srv-hamburg-01: Der überwachte Wert befindet sich wieder im normalen Bereich."));
    // Quiet changes are recorded as well, so the next poll compares with the newest status.
    QCOMPARE(f.watcher.statuses(), statuses({{"a", "resolved"}, {"b", "open"}, {"c", "acknowledged"}}));
}

void TestAlertWatcher::droppedAlertThatReturnsIsNew()
{
    Fixture f(QJsonArray{alert("a", "critical", "open")});
    f.service.answer = QJsonArray{};
    f.start();
    QVERIFY(f.nextPoll());
    // The poll's list replaces the known statuses instead of being merged into them, so an id
    // missing from it is forgotten.
    QVERIFY(f.watcher.statuses().isEmpty());
    QCOMPARE(f.notifier.shown.size(), 0);

    f.service.answer = QJsonArray{alert("a", "critical", "open")};
    QVERIFY(f.nextPoll());
    // The same id in the same status notifies now, because nothing is left to compare it with.
    QCOMPARE(f.titles(), QStringList({"Tessivo · Kritisch: CPU-Auslastung"}));
}

void TestAlertWatcher::levelIsHonouredFromTheNextPoll()
{
    Fixture f;
    NotificationLevel level = NotificationLevel::CriticalOnly;
    // The watcher gets a function, not a value, so changing the local variable is enough to change
    // the level for the next poll.
    f.watcher.setLevelReader([&level] { return level; });
    f.service.answer = QJsonArray{alert("w1", "warning", "open", "storage.usage_percent"),
                                  alert("c1", "critical", "open")};
    f.start();
    QVERIFY(f.nextPoll());
    QCOMPARE(f.titles(), QStringList({"Tessivo · Kritisch: CPU-Auslastung"}));
    // The held-back warning asked for no permission.
    QCOMPARE(f.notifier.permissionQueries, 1);

    // Silenced: neither a new critical alert nor a resolution notifies or asks.
    level = NotificationLevel::None;
    // "c1" turning resolved and "c2" appearing would each notify at a higher level. Both are
    // recorded without a word.
    f.service.answer = QJsonArray{alert("w1", "warning", "open", "storage.usage_percent"),
                                  alert("c1", "critical", "resolved"), alert("c2", "critical", "open")};
    QVERIFY(f.nextPoll());
    QCOMPARE(f.notifier.shown.size(), 1);
    QCOMPARE(f.notifier.permissionQueries, 1);

    // Turned up again: what was held back stays seen, only news notifies.
    level = NotificationLevel::All;
    // "w1", "c1" and "c2" are unchanged since the last poll, so raising the level does not bring
    // them up again. Only "w2" is new, which makes two titles in all.
    f.service.answer = QJsonArray{alert("w1", "warning", "open", "storage.usage_percent"),
                                  alert("c1", "critical", "resolved"), alert("c2", "critical", "open"),
                                  alert("w2", "warning", "open")};
    QVERIFY(f.nextPoll());
    QCOMPARE(f.titles(),
             QStringList({"Tessivo · Kritisch: CPU-Auslastung", "Tessivo · Warnung: CPU-Auslastung"}));
}

void TestAlertWatcher::failedPollChangesNothing_data()
{
    QTest::addColumn<QVariant>("answer"); // a failure message, or a list with an unreadable entry
    QTest::newRow("service error") << QVariant(QStringLiteral("Die Anfrage ist fehlgeschlagen (502)."));
    // The first entry is readable and would notify by itself. The null entry beside it must make
    // the whole list count as failed.
    QTest::newRow("unreadable alert") << QVariant(QJsonArray{alert("n", "critical", "open"), QJsonValue()});
}

void TestAlertWatcher::failedPollChangesNothing()
{
    QFETCH(QVariant, answer);
    const QJsonArray seeded{alert("a", "critical", "open")};
    Fixture f(seeded);
    // Text stands for a service error, anything else for a list that arrives but cannot be read
    // through.
    if (answer.typeId() == QMetaType::QString)
        f.service.answer = Failure::api(502, answer.toString());
    else
        f.service.answer = answer.toJsonArray();
    f.start();

    QCOMPARE(lcAlerts().categoryName(), "tessivo.alerts");
    // Has to be announced before the poll runs. It also acts as a check, as the test fails if no
    // such warning is logged.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("^Tessivo-Ereignisse konnten nicht aktualisiert werden\\. "));
    // A failed poll also ends with pollFinished, so waiting works the same way as for a good one.
    QVERIFY(f.nextPoll());
    QCOMPARE(f.notifier.shown.size(), 0);
    QCOMPARE(f.notifier.permissionQueries, 0);
    QVERIFY(f.replaced.isEmpty());
    QCOMPARE(f.workspace->alerts, seeded);
    // "n" from the unreadable list was not recorded, so it still counts as new when the next good
    // poll brings it.
    QCOMPARE(f.watcher.statuses(), statuses({{"a", "open"}}));

    // The next poll runs normally.
    f.service.answer = QJsonArray{alert("a", "critical", "open"), alert("n", "warning", "open")};
    QVERIFY(f.nextPoll());
    QCOMPARE(f.titles(), QStringList({"Tessivo · Warnung: CPU-Auslastung"}));
    QCOMPARE(f.replaced.size(), 1);
}

void TestAlertWatcher::failedNotificationIsLoggedAndCountsAsSeen()
{
    Fixture f;
    // Only the title of "c" fails, so the test can see whether "w" behind it still gets through.
    f.notifier.failingTitles = {QStringLiteral("Tessivo · Kritisch: CPU-Auslastung")};
    f.service.answer = QJsonArray{alert("c", "critical", "open"), alert("w", "warning", "open")};
    f.start();
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("^Native Tessivo-Benachrichtigung fehlgeschlagen\\. "
                                            "Benachrichtigungsdienst antwortet nicht$"));
    QVERIFY(f.nextPoll());
    // The failure of the first notification does not end the poll; the second is still shown.
    QCOMPARE(f.titles(), QStringList({"Tessivo · Warnung: CPU-Auslastung"}));
    // "c" is recorded although nobody saw it. The next poll therefore does not try again, and the
    // number shown stays at 1.
    QCOMPARE(f.watcher.statuses(), statuses({{"c", "open"}, {"w", "open"}}));
    QVERIFY(f.nextPoll());
    QCOMPARE(f.notifier.shown.size(), 1);
}

void TestAlertWatcher::refusedPermissionIsAskedForAgain()
{
    Fixture f;
    f.notifier.granted = false;
    f.notifier.requestAnswer = false;
    f.service.answer = QJsonArray{alert("a", "critical", "open"), alert("b", "warning", "open")};
    f.start();
    QVERIFY(f.nextPoll());
    // One request for each of the two alerts: a refusal is not remembered from one alert to the
    // next.
    QCOMPARE(f.notifier.permissionRequests, 2);
    QCOMPARE(f.notifier.shown.size(), 0);

    // Granted on request: shown.
    f.notifier.requestAnswer = true;
    // "a" and "b" were recorded in spite of the refusal, so only "c" is news. That makes 2 + 1 = 3
    // requests and one notification.
    f.service.answer = QJsonArray{alert("a", "critical", "open"), alert("b", "warning", "open"),
                                  alert("c", "warning", "open")};
    QVERIFY(f.nextPoll());
    QCOMPARE(f.notifier.permissionRequests, 3);
    QCOMPARE(f.notifier.shown.size(), 1);
}

void TestAlertWatcher::ticksDuringAPollAreSkipped()
{
    Fixture f;
    // Set before start(), so that the first poll is already caught.
    f.service.hold = true;
    f.start();
    QTRY_COMPARE(f.service.calls, 1);
    QVERIFY(f.watcher.isPollInFlight());
    // Many periods pass while the answer is outstanding.
    QTest::qWait(int(f.watcher.period().count()) * 8);
    // Eight periods of 10 ms have passed, and still only the first request was made. Ticks are
    // dropped during a poll, not saved up.
    QCOMPARE(f.service.calls, 1);

    // Cleared before the release, so that the polls that follow are not held.
    f.service.hold = false;
    f.service.answer = QJsonArray{alert("a", "warning", "open")};
    // Created before the signal is emitted, because the poll may go on, and even end, while the
    // signal is being delivered.
    QSignalSpy finished(&f.watcher, &AlertWatcher::pollFinished);
    emit f.service.released();
    QVERIFY(finished.wait(5000));
    QVERIFY(!f.watcher.isPollInFlight());
    QCOMPARE(f.notifier.shown.size(), 1);
    // The timer kept running during the long poll, so polling goes on by itself.
    QTRY_VERIFY(f.service.calls >= 2);
}

void TestAlertWatcher::stoppedRunNeverWrites()
{
    const QJsonArray seeded{alert("a", "critical", "open")};
    Fixture f(seeded);
    f.service.hold = true;
    f.start();
    QTRY_COMPARE(f.service.calls, 1);
    // Stops while the request is out. That does not cancel the poll, which stays in flight until
    // its answer arrives.
    f.watcher.stop();
    QVERIFY(!f.watcher.isRunning());

    // In a live run both entries would notify: "a" as resolved and "n" as new and critical.
    f.service.answer = QJsonArray{alert("a", "critical", "resolved"), alert("n", "critical", "open")};
    emit f.service.released();
    QTRY_VERIFY(!f.watcher.isPollInFlight());
    QCoreApplication::processEvents();
    QCOMPARE(f.notifier.shown.size(), 0);
    QVERIFY(f.replaced.isEmpty());
    // stop() keeps the statuses, and the late answer must not touch them. Only clear() empties
    // them.
    QCOMPARE(f.watcher.statuses(), statuses({{"a", "open"}}));
    QTest::qWait(int(f.watcher.period().count()) * 3);
    QCOMPARE(f.service.calls, 1); // no timer left
}

void TestAlertWatcher::stopDuringNotificationsWritesNothing()
{
    Fixture f;
    f.notifier.holdShow = true;
    f.service.answer = QJsonArray{alert("a", "critical", "open"), alert("b", "critical", "open")};
    f.start();
    // The first notification is now open, so stop() falls in the middle of the loop over the
    // alerts.
    QTRY_COMPARE(f.notifier.showing, 1);
    f.watcher.stop();
    emit f.notifier.released();
    // The poll goes on with the next notification, then ends without writing.
    QTRY_COMPARE(f.notifier.shown.size(), 1);
    // Waits until the second notification is being held before releasing again; a signal sent
    // earlier would be lost and the poll would hang.
    QTRY_COMPARE(f.notifier.showing, 1);
    emit f.notifier.released();
    QTRY_VERIFY(!f.watcher.isPollInFlight());
    QCOMPARE(f.notifier.shown.size(), 2);
    // Both alerts were shown, yet neither is recorded, because a run that has been stopped may not
    // write its statuses or its list.
    QVERIFY(f.watcher.statuses().isEmpty());
    QVERIFY(f.replaced.isEmpty());
}

void TestAlertWatcher::restartWaitsForTheEarlierPoll()
{
    Fixture f(QJsonArray{alert("a", "critical", "open")});
    f.service.hold = true;
    f.start();
    QTRY_COMPARE(f.service.calls, 1);

    // Organisation switch: a new run seeded from the new Workspace.
    auto switched = std::make_shared<Workspace>();
    switched->alerts = QJsonArray{alert("x", "warning", "open")};
    f.workspace = switched;
    // Starts again without a stop(), while the first run's poll is still out.
    f.start();
    // The new run is seeded at once, without waiting for the earlier poll, and nothing of the old
    // organisation is left.
    QCOMPARE(f.watcher.statuses(), statuses({{"x", "open"}}));
    QTest::qWait(int(f.watcher.period().count()) * 5);
    QCOMPARE(f.service.calls, 1); // the new run's ticks were skipped

    // The earlier poll's answer belongs to the old organisation: discarded.
    // The new run's first poll then starts and is held as well.
    f.service.nextAnswers = {QJsonArray{alert("a", "critical", "resolved"), alert("b", "critical", "open")}};
    f.service.answer = QJsonArray{alert("x", "warning", "open"), alert("y", "critical", "open")};
    emit f.service.released();
    // The second request goes out only after the first has ended. It is caught too, as hold is
    // still set, which leaves time to check that the old answer changed nothing.
    QTRY_COMPARE(f.service.calls, 2);
    QVERIFY(f.service.nextAnswers.isEmpty());
    QCOMPARE(f.notifier.shown.size(), 0);
    QVERIFY(f.replaced.isEmpty());
    // Taken over, the old answer would have put "a" and "b" here and announced them both.
    QCOMPARE(f.watcher.statuses(), statuses({{"x", "open"}}));

    // The new run's poll goes through; its seeded alert never notifies.
    f.service.hold = false;
    QSignalSpy finished(&f.watcher, &AlertWatcher::pollFinished);
    emit f.service.released();
    QVERIFY(finished.wait(5000));
    // Only "y" is news: "x" was seeded from the new workspace, and the old organisation's alerts
    // never count.
    QCOMPARE(f.titles(), QStringList({"Tessivo · Kritisch: CPU-Auslastung"}));
    QCOMPARE(f.replaced.size(), 1);
    QCOMPARE(f.watcher.statuses(), statuses({{"x", "open"}, {"y", "open"}}));
}

void TestAlertWatcher::clearForgetsStatuses()
{
    Fixture f(QJsonArray{alert("a", "critical", "open")});
    f.start();
    QVERIFY(!f.watcher.statuses().isEmpty());
    // Unlike stop(), this drops the known statuses as well as ending the run.
    f.watcher.clear();
    QVERIFY(!f.watcher.isRunning());
    QVERIFY(f.watcher.statuses().isEmpty());
    QTest::qWait(int(f.watcher.period().count()) * 3);
    // Three periods without a request show that the timer is gone, too.
    QCOMPARE(f.service.calls, 0);
}

// The watcher's timer and the coroutines need an event loop but no display, so a QCoreApplication
// is enough.
QTEST_GUILESS_MAIN(TestAlertWatcher)
#include "tst_alertwatcher.moc"
