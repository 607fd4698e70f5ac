// test-links: tessivo_host
#include "AwaitTask.h"
#include "LiveController.h"
#include "ReferenceService.h"
#include "app/core/ConnectionState.h"
#include "app/core/DeviceRefresher.h"
#include "app/core/LiveUpdates.h"
#include "app/core/Navigation.h"
#include "app/core/RecordFollower.h"
#include "app/core/RemoteActions.h"
#include "app/core/ReportActions.h"
#include "monitoring/AlertWatcher.h"
#include "service/Records.h"
#include "service/WorkspaceLoader.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

using namespace ReferenceAccounts;
using namespace Qt::StringLiterals;

namespace {

// At 100 ms dozens of polls fit into the five seconds a QTRY macro waits by default. The longer
// timeouts further down are for steps that take several slowed polls or a new telemetry point.
constexpr std::chrono::milliseconds ShortPeriod{100};

// A missing key or a value that isn't a string gives an empty string.
QString str(const QJsonObject &record, const char *key)
{
    return record.value(QLatin1String(key)).toString();
}

// An id that isn't in the list gives an empty status, so a QTRY_COMPARE on it keeps waiting until
// the record turns up.
QString statusIn(const QJsonArray &list, const QString &id)
{
    const std::optional<QJsonObject> record = Records::findById(list, id);
    return record ? str(*record, "status") : QString();
}

// Takes the first CPU point of the device. Without one the result is -1, which equals neither of
// the figures the tests set, 97 and 3.
double cpuOf(const Workspace &ws, const QString &deviceId)
{
    for (const QJsonValue &point : ws.metricsOf(deviceId))
        if (str(point.toObject(), "metric_key") == QLatin1String("cpu.utilization_percent"))
            return point.toObject().value(QLatin1String("value")).toDouble();
    return -1;
}

int countOf(const QStringList &titles, const QString &title) { return int(titles.count(title)); }

// Polls of the followed lists in the service's log.
int followPolls(ReferenceService &service)
{
    // Adds up both followed lists, so a result of zero means that neither was asked for.
    return int(service.requests(QStringLiteral("GET"), QStringLiteral("/reports?limit=200")).size()
               + service.requests(QStringLiteral("GET"), QStringLiteral("/remote-actions?limit=200")).size());
}

// The next matching GET is answered, after a while, with `list` as it stands
// now: an answer that was read before what the test does next.
QJsonObject staleAnswer(const char *pathPattern, const QJsonArray &list, int delayMs)
{
    // The list is written out at the time of the call, so later changes to the workspace don't
    // reach the delayed answer.
    const QByteArray envelope = QJsonDocument(QJsonObject{{QStringLiteral("data"), list}}).toJson();
    // The path is a pattern, which is why callers escape the question mark. With a count of 1 the
    // rule serves a single request, and the polls after it get the service's real answer.
    return QJsonObject{{QStringLiteral("rules"),
                        QJsonArray{QJsonObject{{QStringLiteral("path"), QString::fromLatin1(pathPattern)},
                                               {QStringLiteral("method"), QStringLiteral("GET")},
                                               {QStringLiteral("kind"), QStringLiteral("generated")},
                                               {QStringLiteral("prefix"), QString::fromUtf8(envelope)},
                                               {QStringLiteral("times"), 0},
                                               {QStringLiteral("delay_ms"), delayMs},
                                               {QStringLiteral("count"), 1}}}}};
}

} // namespace

// Each test signs a console in to a reference service of its own, changes records on the service's
// side and waits for the console's polls to bring the news. Where something must not happen, the
// test lets a few more polls finish first, because an immediate check would pass before anything
// had a chance to go wrong.
class TestLiveUpdates : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void generatedReportCompletesAndNotifiesOnce();
    void approvedActionSucceedsAndNotifiesOnce();
    void nothingPolledWhenNothingUnderWay();
    void staleAnswerNeverUndoesLocalChange_data();
    void staleAnswerNeverUndoesLocalChange();
    void noNotificationWhenSwitchedOff();
    void connectionStateFollowsTheService();
    void shownDeviceFollowsTheService();
    void shownDeviceSeriesGainNewPoints();

private:
    std::unique_ptr<ReferenceService> m_service;
    // Read anew on each call, so a test that replaces m_service has to build its console
    // afterwards.
    QString server() const { return m_service->baseUrl(); }
};

void TestLiveUpdates::init()
{
    m_service = std::make_unique<ReferenceService>(QStringList{QStringLiteral("--quiet")});
    QVERIFY2(m_service->isReady(), qPrintable(m_service->errorString()));
}

// The console is a local of the test function and is already destroyed here, so it never outlives
// the service it polls.
void TestLiveUpdates::cleanup() { m_service.reset(); }

void TestLiveUpdates::generatedReportCompletesAndNotifiesOnce()
{
    LiveController console(server());
    // Set before signing in, as in each test here, so that the waits below can count on the short
    // period.
    console.c().live()->setPeriod(ShortPeriod);
    QVERIFY(console.signIn(ownerEmail, ownerPassword).ok());
    // With new reports held, advance() below sets the states one by one, and the test can wait for
    // each of them.
    m_service->holdNewReports();

    // 86400000 ms is one day, so the report covers the 24 hours up to now.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    QVERIFY(awaitTask(console.c().reports()->generate(
                          JsonBody{{QStringLiteral("kind"), QStringLiteral("time_range")},
                                   {QStringLiteral("title"), QStringLiteral("Wochenbericht")},
                                   {QStringLiteral("starts_at"), Records::writeTimestampMs(now - 86400000)},
                                   {QStringLiteral("ends_at"), Records::writeTimestampMs(now)}}))
                .ok());
    // The console is expected to put a newly made report at the front of its list.
    const QJsonObject created = console.ws().reports.first().toObject();
    QCOMPARE(str(created, "status"), QStringLiteral("queued"));
    const QString id = Records::id(created);

    m_service->advance(QStringLiteral("reports"), id, QStringLiteral("generating"));
    // Waiting between the steps matters: two advances in a row could fall between two polls, and
    // the console would never show the middle state.
    QTRY_COMPARE(statusIn(console.ws().reports, id), QStringLiteral("generating"));
    m_service->advance(QStringLiteral("reports"), id, QStringLiteral("completed"));
    QTRY_COMPARE(statusIn(console.ws().reports, id), QStringLiteral("completed"));

    const QString title = QStringLiteral("Bericht fertig: Wochenbericht");
    // Retried, because the notification may come a little after the status has changed in the
    // workspace.
    QTRY_COMPARE(countOf(console.notifier.titles, title), 1);
    // Further polls and a reload raise it no second time.
    QSignalSpy polls(&console.c().live()->alertWatcher(), &AlertWatcher::pollFinished);
    QTRY_VERIFY(polls.size() >= 3);
    QVERIFY(awaitTask(console.c().session()->reload()).ok());
    QCOMPARE(countOf(console.notifier.titles, title), 1);

    // A click on it opens the reports page, by its number; one the console
    // never raised opens the alerts. The completed report downloads as it is.
    const auto number = quint32(console.notifier.titles.indexOf(title) + 1);
    // Leaves the reports page if it is open, so that arriving there can be due to the click alone.
    console.c().navigation()->navigate(Pages::Page::Overview);
    console.c().live()->openNotified(number);
    QCOMPARE(console.c().navigation()->page(), Pages::Page::Reports);
    console.c().live()->openNotified(number + 1000);
    QCOMPARE(console.c().navigation()->page(), Pages::Page::Alerts);
    // The same number works a second time, so opening a notification doesn't use it up.
    console.c().live()->openNotified(number);
    QCOMPARE(console.c().navigation()->page(), Pages::Page::Reports);
    QVERIFY(
        awaitTask(console.c().reports()->download(*Records::findById(console.ws().reports, id), false)).ok());
}

void TestLiveUpdates::approvedActionSucceedsAndNotifiesOnce()
{
    LiveController console(server());
    console.c().live()->setPeriod(ShortPeriod);
    QVERIFY(console.signIn(ownerEmail, ownerPassword).ok());
    // Requested by Ben, waiting for a second person.
    const QJsonObject pending
        = firstWhere(console.ws().remoteActions, "status", QStringLiteral("pending_approval"));
    QVERIFY(!pending.isEmpty());
    const QString id = Records::id(pending);
    // The signed-in user must be someone other than the requester, or this would not be the
    // approval by a second person that the test is about.
    QVERIFY(str(pending, "requested_by_user_id") != console.c().workspace()->userId());
    // Another action under way that this console did not touch.
    const QJsonObject running = firstWhere(console.ws().remoteActions, "status", QStringLiteral("running"));
    QVERIFY(!running.isEmpty());

    QVERIFY(awaitTask(console.c().remoteActions()->approve(pending)).ok());
    QCOMPARE(statusIn(console.ws().remoteActions, id), QStringLiteral("queued"));
    // Approving makes the console follow the action, and its end is notified because of that.
    QVERIFY(console.c().live()->isFollowing(id));

    for (const char *status : {"delivered", "running"}) {
        m_service->advance(QStringLiteral("remote-actions"), id, QString::fromLatin1(status));
        QTRY_COMPARE(statusIn(console.ws().remoteActions, id), QString::fromLatin1(status));
    }
    // This one ends first on purpose. A list answer that shows the approved action as succeeded
    // then shows this one as succeeded too, so the check on it below needs no retry.
    m_service->advance(QStringLiteral("remote-actions"), Records::id(running), QStringLiteral("succeeded"));
    m_service->advance(QStringLiteral("remote-actions"), id, QStringLiteral("succeeded"));
    QTRY_COMPARE(statusIn(console.ws().remoteActions, id), QStringLiteral("succeeded"));
    QCOMPARE(statusIn(console.ws().remoteActions, Records::id(running)), QStringLiteral("succeeded"));

    // Two actions have succeeded by now, but one notification is expected: the action that merely
    // ran on the service raises none.
    QTRY_COMPARE(console.notifier.titles.filter(QStringLiteral("Aktion abgeschlossen: ")).size(), 1);
    const QString title = console.notifier.titles.filter(QStringLiteral("Aktion abgeschlossen: ")).first();
    QVERIFY2(title.startsWith(QStringLiteral("Aktion abgeschlossen: Dienst neu starten · ")),
             qPrintable(title));
    QSignalSpy polls(&console.c().live()->alertWatcher(), &AlertWatcher::pollFinished);
    QTRY_VERIFY(polls.size() >= 3);
    QCOMPARE(console.notifier.titles.filter(QStringLiteral("Aktion abgeschlossen: ")).size(), 1);
    // Once ended, the action is no longer followed, so later polls have nothing to announce.
    QVERIFY(!console.c().live()->isFollowing(id));
    console.c().live()->openNotified(quint32(console.notifier.titles.indexOf(title) + 1));
    QCOMPARE(console.c().navigation()->page(), Pages::Page::Actions);
}

void TestLiveUpdates::nothingPolledWhenNothingUnderWay()
{
    LiveController console(server());
    console.c().live()->setPeriod(ShortPeriod);
    QVERIFY(console.signIn(ownerEmail, ownerPassword).ok());
    // Shows that the lists are polled at all while something is under way; without this the zero
    // further down would prove nothing.
    QTRY_VERIFY(followPolls(*m_service) >= 1);

    // Everything under way ends on the service; the follower brings the news, then stops asking.
    for (const QJsonValue &entry : console.ws().reports)
        if (QStringList{u"queued"_s, u"generating"_s}.contains(str(entry.toObject(), "status")))
            m_service->advance(QStringLiteral("reports"), Records::id(entry.toObject()),
                               QStringLiteral("failed"));
    // Four states count as under way for an action, waiting for approval among them. One left out
    // here would keep the follower polling, and the waits below would time out.
    for (const QJsonValue &entry : console.ws().remoteActions)
        if (QStringList{u"pending_approval"_s, u"queued"_s, u"delivered"_s, u"running"_s}.contains(
                str(entry.toObject(), "status")))
            m_service->advance(QStringLiteral("remote-actions"), Records::id(entry.toObject()),
                               QStringLiteral("expired"));
    QTRY_VERIFY(!FollowedRecords::anyUnderWay(FollowedRecords::Kind::Report, console.ws().reports));
    QTRY_VERIFY(!FollowedRecords::anyUnderWay(FollowedRecords::Kind::Action, console.ws().remoteActions));
    // A poll still on its way could reach the service after the log is emptied and be counted as a
    // new one.
    QTRY_VERIFY(!console.c().live()->follower().isPollInFlight());

    m_service->resetLog();
    QSignalSpy polls(&console.c().live()->alertWatcher(), &AlertWatcher::pollFinished);
    // The alert watcher goes on polling and serves as the clock here: five of its polls leave the
    // follower time enough to show itself if it were still asking.
    QTRY_VERIFY(polls.size() >= 5);
    QCOMPARE(followPolls(*m_service), 0);
    // None of them was requested here: nothing notified.
    QVERIFY(console.notifier.titles.filter(QStringLiteral("Aktion ")).isEmpty());
    QVERIFY(console.notifier.titles.filter(QStringLiteral("Bericht ")).isEmpty());
}

void TestLiveUpdates::staleAnswerNeverUndoesLocalChange_data()
{
    // True runs the test on an open alert that gets acknowledged, false on a queued action that
    // gets canceled.
    QTest::addColumn<bool>("alert");
    QTest::newRow("acknowledgement during the alert poll") << true;
    QTest::newRow("cancellation during the action poll") << false;
}

void TestLiveUpdates::staleAnswerNeverUndoesLocalChange()
{
    QFETCH(bool, alert);
    LiveController console(server());
    console.c().live()->setPeriod(ShortPeriod);
    QVERIFY(console.signIn(ownerEmail, ownerPassword).ok());
    const QJsonObject record = alert
        ? firstWhere(console.ws().alerts, "status", QStringLiteral("open"))
        : firstWhere(console.ws().remoteActions, "status", QStringLiteral("queued"));
    QVERIFY(!record.isEmpty());
    const QString id = Records::id(record);
    // The question mark is escaped for the fault rule, which takes a pattern. The search in the
    // log takes plain text, so the backslash is removed again there.
    const char *path = alert ? "/alert-events\\?limit=200" : "/remote-actions\\?limit=200";
    const QString changed = alert ? QStringLiteral("acknowledged") : QStringLiteral("canceled");
    // Looks the status up afresh on each call, since polls change the workspace's lists while the
    // test runs.
    auto current = [&] { return statusIn(alert ? console.ws().alerts : console.ws().remoteActions, id); };

    // The next poll is answered late with the list as it is before the change.
    m_service->resetLog();
    // The delay of 1000 ms is ten periods, long enough for the local change to be made while this
    // answer is still pending. The list is taken now, before the change, and so still carries the
    // old status.
    QVERIFY(m_service->setFaults(
        staleAnswer(path, alert ? console.ws().alerts : console.ws().remoteActions, 1000)));
    // The poll has to be on its way before the record is changed; otherwise the answer would not
    // overlap the change and the test would show nothing.
    QTRY_VERIFY(
        !m_service->requests(QStringLiteral("GET"), QString::fromLatin1(path).remove(u'\\')).isEmpty());
    // Created once the delayed poll is out, so that polls finished earlier are not counted.
    QSignalSpy alertPolls(&console.c().live()->alertWatcher(), &AlertWatcher::pollFinished);
    QSignalSpy followPollsDone(&console.c().live()->follower(), &RecordFollower::pollFinished);
    const Result<void> done = alert ? awaitTask(console.c().alerts()->acknowledge(record))
                                    : awaitTask(console.c().remoteActions()->cancel(record));
    QVERIFY(done.ok());
    // The change shows at once from the command's own result, without waiting for a poll.
    QCOMPARE(current(), changed);

    // The stale answer lands, then fresh ones: the change stays.
    QTRY_VERIFY((alert ? alertPolls.size() : followPollsDone.size()) >= 1);
    QCOMPARE(current(), changed);
    m_service->clearFaults();
    alertPolls.clear();
    // Alert polls measure the time in both rows, also in the one about actions.
    QTRY_VERIFY(alertPolls.size() >= 2);
    QCOMPARE(current(), changed);
}

void TestLiveUpdates::noNotificationWhenSwitchedOff()
{
    LiveController console(server());
    console.c().live()->setPeriod(ShortPeriod);
    QVERIFY(console.signIn(ownerEmail, ownerPassword).ok());
    // Switched off before the approval, so the level already holds when the action ends.
    console.c().session()->saveNotificationLevel(NotificationLevel::None);
    const QJsonObject pending
        = firstWhere(console.ws().remoteActions, "status", QStringLiteral("pending_approval"));
    QVERIFY(awaitTask(console.c().remoteActions()->approve(pending)).ok());
    m_service->advance(QStringLiteral("remote-actions"), Records::id(pending), QStringLiteral("failed"));
    QTRY_COMPARE(statusIn(console.ws().remoteActions, Records::id(pending)), QStringLiteral("failed"));
    // An action that has ended stops being followed, and that is when a notification would be due.
    // Checking the titles before this point would prove little.
    QTRY_VERIFY(!console.c().live()->isFollowing(Records::id(pending)));
    QSignalSpy polls(&console.c().live()->alertWatcher(), &AlertWatcher::pollFinished);
    QTRY_VERIFY(polls.size() >= 2);
    // No title of any kind is allowed, not just none about actions.
    QVERIFY(console.notifier.titles.isEmpty());
}

void TestLiveUpdates::connectionStateFollowsTheService()
{
    LiveController console(server());
    console.c().live()->setPeriod(ShortPeriod);
    QVERIFY(console.signIn(ownerEmail, ownerPassword).ok());
    ConnectionState *connection = console.c().live()->connection();
    AlertWatcher &watcher = console.c().live()->alertWatcher();
    QSignalSpy polls(&watcher, &AlertWatcher::pollFinished);
    // One finished poll is awaited first, so that the state checked next rests on an answer from
    // the service.
    QTRY_VERIFY(polls.size() >= 1);
    QVERIFY(connection->reachable());
    QCOMPARE(connection->title(), QStringLiteral("Tessivo verbunden"));

    // The service stops answering: the card says so, and the polls come ever more slowly.
    QVERIFY(m_service->setFaults(
        QJsonObject{{QStringLiteral("rules"),
                     QJsonArray{QJsonObject{{QStringLiteral("path"), QStringLiteral("/api/v1/")},
                                            {QStringLiteral("kind"), QStringLiteral("drop")}}}}}));
    // The rule that drops requests has no count, so it holds until clearFaults() and no poll in
    // between can bring the connection back.
    QTRY_VERIFY(!connection->reachable());
    QCOMPARE(connection->title(), QStringLiteral("Server nicht erreichbar"));
    QVERIFY2(connection->detail().startsWith(QStringLiteral("Keine Antwort seit ")),
             qPrintable(connection->detail()));
    // The interval grows up to a ceiling of 100 ms times MaxSlowdown. The wait is longer than
    // usual because the polls on the way there get slower themselves.
    QTRY_COMPARE_WITH_TIMEOUT(watcher.runInterval(), ShortPeriod * ConnectionState::MaxSlowdown, 10000);
    polls.clear();
    // Two more failed polls show that the interval stays at the ceiling and doesn't grow beyond
    // it.
    QTRY_VERIFY_WITH_TIMEOUT(polls.size() >= 2, 10000);
    QCOMPARE(watcher.runInterval(), ShortPeriod * ConnectionState::MaxSlowdown);

    // It answers again: connected, the period as before, and one reload catches up.
    m_service->resetLog();
    // The log is emptied before the faults are lifted, so the request of the reload that follows
    // is sure to be counted.
    m_service->clearFaults();
    QTRY_VERIFY_WITH_TIMEOUT(connection->reachable(), 10000);
    // Checked without a retry: the period has to be back in full as soon as the service counts as
    // reachable, not step by step.
    QCOMPARE(watcher.runInterval(), ShortPeriod);
    // A reload asks for the user's own record, which the polls don't, so the number of these
    // requests is the number of reloads. After three more polls it must still be one.
    QTRY_COMPARE(m_service->requests(QStringLiteral("GET"), QStringLiteral("/users/me")).size(), 1);
    polls.clear();
    QTRY_VERIFY(polls.size() >= 3);
    QCOMPARE(m_service->requests(QStringLiteral("GET"), QStringLiteral("/users/me")).size(), 1);
    QVERIFY(connection->reachable());
}

void TestLiveUpdates::shownDeviceFollowsTheService()
{
    LiveController console(server());
    console.c().live()->setPeriod(ShortPeriod);
    QVERIFY(console.signIn(ownerEmail, ownerPassword).ok());
    const QString shown = Records::id(console.ws().devices.at(1).toObject());
    const QString other = Records::id(console.ws().devices.at(2).toObject());
    const QString telemetry = QStringLiteral("/telemetry/latest");
    QSignalSpy refreshes(&console.c().live()->deviceRefresher(), &DeviceRefresher::pollFinished);

    // No device shown: only the devices list, every fourth period.
    console.c().navigation()->navigate(Pages::Page::Overview);
    m_service->resetLog();
    // With one refresh every fourth period, two of them take about 800 ms.
    QTRY_VERIFY(refreshes.size() >= 2);
    QCOMPARE(m_service->requests(QStringLiteral("GET"), telemetry).size(), 0);
    QVERIFY(m_service->requests(QStringLiteral("GET"), QStringLiteral("/devices")).size() >= 2);

    // A shown device's figures follow the service's telemetry; the others' are not asked for.
    console.c().navigation()->openDevice(shown);
    m_service->resetLog();
    // An amplitude of 0 keeps the figure constant, so the console can be compared with exactly 97.
    m_service->setTelemetry(
        shown, QJsonObject{{QStringLiteral("cpu_base"), 97}, {QStringLiteral("cpu_amplitude"), 0}});
    m_service->setTelemetry(
        other, QJsonObject{{QStringLiteral("cpu_base"), 3}, {QStringLiteral("cpu_amplitude"), 0}});
    QTRY_COMPARE(cpuOf(console.ws(), shown), 97.0);
    // The service has reported 3 for the other device since before the wait, so the console's
    // different figure shows that it never fetched it.
    QVERIFY(cpuOf(console.ws(), other) != 3.0);
    for (const LoggedRequest &request : m_service->requests(QStringLiteral("GET"), telemetry))
        QVERIFY2(request.path.contains(shown), qPrintable(request.path));

    // Hidden in the tray, the device is not refreshed; the devices list still is.
    console.c().live()->setWindowShown(false);
    // A refresh begun before the window was hidden may still finish. It is waited out so that its
    // requests don't land in the emptied log.
    QTRY_VERIFY(!console.c().live()->deviceRefresher().isPollInFlight());
    m_service->resetLog();
    refreshes.clear();
    QTRY_VERIFY(refreshes.size() >= 2);
    QCOMPARE(m_service->requests(QStringLiteral("GET"), telemetry).size(), 0);
    QCOMPARE(m_service->requests(QStringLiteral("GET"), QStringLiteral("/telemetry/series")).size(), 0);
}

void TestLiveUpdates::shownDeviceSeriesGainNewPoints()
{
    // The service's finest grid: a new point every 7.2 s.
    m_service = std::make_unique<ReferenceService>(
        QStringList{QStringLiteral("--quiet"), QStringLiteral("--points"), QStringLiteral("1000")});
    // The assignment has replaced the service started by init(), so readiness is checked anew.
    // 1000 points at 7.2 s apart span two hours.
    QVERIFY2(m_service->isReady(), qPrintable(m_service->errorString()));
    LiveController console(server());
    console.c().live()->setPeriod(ShortPeriod);
    QVERIFY(console.signIn(ownerEmail, ownerPassword).ok());
    const QString shown = Records::id(console.ws().devices.at(1).toObject());
    const QString other = Records::id(console.ws().devices.at(2).toObject());
    const QString cpu(MetricKey::CpuUtilization);
    const QString seriesPath = QStringLiteral("/telemetry/series");
    // Both series are taken before the device is opened, as the state to compare with once new
    // points have come in.
    const SeriesList before = console.ws().seriesOf(shown, cpu);
    const SeriesList otherBefore = console.ws().seriesOf(other, cpu);
    QVERIFY(!before.isEmpty());

    // From now on the shown device's CPU reads 97 exactly: the new points tell themselves apart.
    console.c().navigation()->openDevice(shown);
    m_service->resetLog();
    m_service->setTelemetry(
        shown, QJsonObject{{QStringLiteral("cpu_base"), 97}, {QStringLiteral("cpu_amplitude"), 0}});
    // A step of the grid takes 7.2 s, longer than the usual five seconds of waiting; 20 s leave
    // room for two steps.
    QTRY_VERIFY_WITH_TIMEOUT(
        console.ws().seriesOf(shown, cpu).last().observedAtMs > before.last().observedAtMs, 20000);
    const SeriesList after = console.ws().seriesOf(shown, cpu);
    // The held points stay as they were (the first ones may have left the window); the new ones follow in
    // order.
    qsizetype newestHeld = after.size() - 1;
    // Searches from the end for the point that was newest before. If a refresh had dropped or
    // moved it, the index would run down to -1 and the check below would fail.
    while (newestHeld >= 0 && after.timeAt(newestHeld) != before.last().observedAtMs)
        --newestHeld;
    QVERIFY(newestHeld >= 0);
    QCOMPARE(after.at(newestHeld), before.last());
    // Starts one behind the old newest point, so i - 1 is a valid index from the first round on
    // and the seam between held and new points is checked for order too.
    for (qsizetype i = newestHeld + 1; i < after.size(); ++i) {
        QCOMPARE(after.valueAt(i), 97.0);
        QVERIFY(after.timeAt(i - 1) < after.timeAt(i));
    }
    // As points are added at the end, those at the start have to go, or the series would outgrow
    // its window.
    QVERIFY(after.last().observedAtMs - after.first().observedAtMs <= WorkspaceLoader::SeriesWindowMs);
    // One request per series each time, only for the shown device, from just after its newest point.
    const QList<LoggedRequest> asked = m_service->requests(QStringLiteral("GET"), seriesPath);
    QVERIFY(!asked.isEmpty());
    for (const LoggedRequest &request : asked)
        QVERIFY2(request.path.contains(shown), qPrintable(request.path));
    // The CPU series stands for all of them above; here each metric must have been asked for at
    // least once.
    for (const QString &key : WorkspaceLoader::seriesMetricKeys())
        QVERIFY2(!m_service->requests(QStringLiteral("GET"), QStringLiteral("metric_key=") + key).isEmpty(),
                 qPrintable(key));
    // The first request starts 1 ms after the newest held point, so that point is not sent again.
    // The text is cut at the ampersand behind starts_at, so what follows the start time is left
    // out of the comparison.
    const QString firstAsk = WorkspaceLoader::seriesQuery(cpu, before.last().observedAtMs + 1, 0);
    QVERIFY(!m_service
                 ->requests(QStringLiteral("GET"),
                            firstAsk.left(firstAsk.indexOf(u'&', firstAsk.indexOf(u"starts_at"))))
                 .isEmpty());
    // Compared point by point, the other device's series is the one from before: opening one
    // device leaves the rest alone.
    QCOMPARE(console.ws().seriesOf(other, cpu), otherBefore);

    // The detail left, the series are asked no more.
    console.c().navigation()->navigate(Pages::Page::Overview);
    // As above, a refresh begun while the detail was open has to end before the log is emptied.
    QTRY_VERIFY(!console.c().live()->deviceRefresher().isPollInFlight());
    m_service->resetLog();
    QSignalSpy refreshes(&console.c().live()->deviceRefresher(), &DeviceRefresher::pollFinished);
    QTRY_VERIFY(refreshes.size() >= 2);
    QCOMPARE(m_service->requests(QStringLiteral("GET"), seriesPath).size(), 0);
}

// Runs the tests with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestLiveUpdates)
#include "tst_liveupdates.moc"
