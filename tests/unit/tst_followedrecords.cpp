// test-links: tessivo_app
#include "app/core/ConnectionState.h"
#include "app/core/FollowedRecords.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

using FollowedRecords::Kind;
using namespace std::chrono_literals;

// Makes Kind a Qt meta type, the form in which addColumn<Kind>() stores the kind column of the
// states table and QFETCH reads it back. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Kind)

namespace {

// The one known device. Its id matches the device_id that record() gives an action, so notice
// titles can name web-01.
const QJsonArray Devices{QJsonObject{{QStringLiteral("id"), QStringLiteral("d1")},
                                     {QStringLiteral("name"), QStringLiteral("web-01")}}};

// Builds the smallest record the tests need. A report carries its failure text under
// failure_message, an action under error_message. An empty message becomes JSON null, not an empty
// string, which is how the fallback text gets tested.
QJsonObject record(Kind kind, const QString &status, const QString &message = {})
{
    if (kind == Kind::Report)
        return {{QStringLiteral("id"), QStringLiteral("r1")},
                {QStringLiteral("title"), QStringLiteral("Wochenbericht")},
                {QStringLiteral("status"), status},
                {QStringLiteral("failure_message"), message.isEmpty() ? QJsonValue() : QJsonValue(message)}};
    return {{QStringLiteral("id"), QStringLiteral("a1")},
            {QStringLiteral("device_id"), QStringLiteral("d1")},
            {QStringLiteral("action_type"), QStringLiteral("agent.restart")},
            {QStringLiteral("status"), status},
            {QStringLiteral("error_message"), message.isEmpty() ? QJsonValue() : QJsonValue(message)}};
}

} // namespace

// Checks how followed reports and actions turn into desktop notices, and how the polling wait
// grows while the server is away. QTest runs the private slots in order and calls a slot once per
// row of the _data slot of the same name. Records come from record(), pass through the
// FollowedRecords functions and are compared with the German texts the user sees. The connection
// test stands apart: it drives one ConnectionState through a fixed sequence, so its steps cannot
// be reordered.
class TestFollowedRecords : public QObject
{
    Q_OBJECT

private slots:
    // A row is either under way, ended with a notice, or neither. An empty title marks a row
    // without a notice, and states() derives the expected result of ended() from it too.
    void states_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("underWay");
        QTest::addColumn<QString>("title"); // "" for no notice
        QTest::addColumn<QString>("body");
        // The part the action titles share: the label for agent.restart, then the name that
        // device_id d1 has in Devices.
        const QString action = QStringLiteral("Agent neu starten · web-01");
        QTest::newRow("report queued") << Kind::Report << "queued" << true << ""
                                       << "";
        QTest::newRow("report generating") << Kind::Report << "generating" << true << ""
                                           << "";
        // states() puts "Kein Speicherplatz." into this record as well, yet the body is the fixed
        // sentence: a completed report must not show a leftover failure message.
        QTest::newRow("report completed")
            << Kind::Report << "completed" << false << "Bericht fertig: Wochenbericht"
            << "Der Bericht kann jetzt gespeichert oder geteilt werden.";
        QTest::newRow("report failed")
            << Kind::Report << "failed" << false << "Bericht fehlgeschlagen: Wochenbericht"
            << "Kein Speicherplatz.";
        // An action waiting for approval already counts as under way, so it stays followed before
        // it has reached the agent.
        QTest::newRow("action pending") << Kind::Action << "pending_approval" << true << ""
                                        << "";
        QTest::newRow("action queued") << Kind::Action << "queued" << true << ""
                                       << "";
        QTest::newRow("action delivered") << Kind::Action << "delivered" << true << ""
                                          << "";
        QTest::newRow("action running") << Kind::Action << "running" << true << ""
                                        << "";
        QTest::newRow("action succeeded")
            << Kind::Action << "succeeded" << false << "Aktion abgeschlossen: " + action
            << "Der Agent hat die Aktion ausgeführt.";
        QTest::newRow("action failed") << Kind::Action << "failed" << false
                                       << "Aktion fehlgeschlagen: " + action << "Kein Speicherplatz.";
        // A rejection shows the record's own message as its body, like a failure. Expiry, the next
        // row, ignores that message and uses a fixed sentence.
        QTest::newRow("action rejected")
            << Kind::Action << "rejected" << false << "Aktion abgelehnt: " + action << "Kein Speicherplatz.";
        QTest::newRow("action expired")
            << Kind::Action << "expired" << false << "Aktion abgelaufen: " + action
            << "Die Aktion wurde nicht innerhalb ihrer Gültigkeit ausgeführt.";
        // Cancelled here, or a state the console does not know: neither followed nor noticed.
        QTest::newRow("action canceled") << Kind::Action << "canceled" << false << ""
                                         << "";
        QTest::newRow("action unknown") << Kind::Action << "paused" << false << ""
                                        << "";
    }
    void states()
    {
        QFETCH(Kind, kind);
        QFETCH(QString, status);
        QFETCH(bool, underWay);
        QFETCH(QString, title);
        QFETCH(QString, body);
        const QJsonObject one = record(kind, status, QStringLiteral("Kein Speicherplatz."));
        QCOMPARE(FollowedRecords::underWay(kind, one), underWay);
        // The finished record in front makes sure the whole array is searched: looking at the
        // first entry alone would give false for the queued and running rows.
        QCOMPARE(FollowedRecords::anyUnderWay(kind, QJsonArray{record(kind, "succeeded"), one}), underWay);
        QCOMPARE(FollowedRecords::ended(kind, one), !title.isEmpty());
        const auto notice = FollowedRecords::noticeFor(kind, one, Devices);
        QCOMPARE(notice.has_value(), !title.isEmpty());
        // Rows without a notice stop here, because reading through an empty optional is undefined.
        if (!notice)
            return;
        QCOMPARE(notice->title, title);
        QCOMPARE(notice->body, body);
        QCOMPARE(notice->page, kind == Kind::Report ? Pages::Page::Reports : Pages::Page::Actions);
    }

    // Without a message the failed report falls back to a fixed sentence. With an empty device
    // list d1 cannot be resolved, so the title ends in the unknown-device text while the action
    // label stays.
    void failureWithoutMessageAndUnknownDevice()
    {
        const auto report = FollowedRecords::noticeFor(Kind::Report, record(Kind::Report, "failed"), {});
        QCOMPARE(report->body, QStringLiteral("Der Bericht konnte nicht erzeugt werden."));
        const auto action = FollowedRecords::noticeFor(Kind::Action, record(Kind::Action, "succeeded"), {});
        QCOMPARE(action->title,
                 QStringLiteral("Aktion abgeschlossen: Agent neu starten · Unbekanntes Gerät"));
    }

    // Of the followed records, those the list shows ended, by the first
    // entry of their id and only in their own kind's list; one not listed
    // or still under way stays out.
    void endedAmongTheFollowed()
    {
        // record() gives every action the id a1; insert() replaces it, so one list can hold
        // several different actions.
        const auto action = [](const QString &id, const QString &status) {
            QJsonObject one = record(Kind::Action, status);
            one.insert(QStringLiteral("id"), id);
            return one;
        };
        // For the action kind, a1 and a4 come out. a2 is still running in its first entry, so the
        // later failed one does not count; a3 has failed but is not followed; r1 is followed as a
        // report.
        const QJsonArray list{
            action(QStringLiteral("a1"), "succeeded"), action(QStringLiteral("a2"), "running"),
            action(QStringLiteral("a2"), "failed"),    action(QStringLiteral("a3"), "failed"),
            action(QStringLiteral("r1"), "failed"),    action(QStringLiteral("a4"), "expired")};
        // A QHash has no dependable order, so the order of the result has to come from the list.
        // The id "gone" has no entry there and must simply yield nothing.
        const QHash<QString, Kind> followed{{QStringLiteral("a4"), Kind::Action},
                                            {QStringLiteral("a2"), Kind::Action},
                                            {QStringLiteral("a1"), Kind::Action},
                                            {QStringLiteral("r1"), Kind::Report},
                                            {QStringLiteral("gone"), Kind::Action}};
        QStringList ids;
        for (const QJsonObject &ended : FollowedRecords::endedAmong(Kind::Action, list, followed))
            ids.append(ended.value(QStringLiteral("id")).toString());
        QCOMPARE(ids, (QStringList{QStringLiteral("a1"), QStringLiteral("a4")}));
        // The same list read as reports yields r1 alone: "failed" ends a report too, and the other
        // followed ids belong to actions.
        const QList<QJsonObject> reports = FollowedRecords::endedAmong(Kind::Report, list, followed);
        QCOMPARE(reports.size(), 1);
        QCOMPARE(reports.first().value(QStringLiteral("id")).toString(), QStringLiteral("r1"));
        QVERIFY(FollowedRecords::endedAmong(Kind::Report, list, {}).isEmpty());
    }

    // Each failure doubles the wait up to eight periods; the first success ends it.
    // A bulk run's ends reach the desktop as one summary, a few as themselves.
    void manyNoticesAreGathered_data()
    {
        QTest::addColumn<int>("reports");
        QTest::addColumn<int>("actions");
        QTest::addColumn<QString>("title"); // of the first shown
        QTest::addColumn<int>("shown");
        // Three notices are the most that stay separate. The report is appended first, so its
        // title leads.
        QTest::newRow("three stay apart") << 1 << 2 << "Bericht fertig: Wochenbericht" << 3;
        QTest::newRow("many actions") << 0 << 12 << "12 Aktionen beendet" << 1;
        // Four is the smallest number that is gathered, one above the row that stays apart.
        QTest::newRow("many reports") << 4 << 0 << "4 Berichte beendet" << 1;
        QTest::newRow("mixed") << 2 << 3 << "5 Berichte und Aktionen beendet" << 1;
    }
    void manyNoticesAreGathered()
    {
        QFETCH(int, reports);
        QFETCH(int, actions);
        QFETCH(QString, title);
        QFETCH(int, shown);
        QList<FollowedRecords::Notice> notices;
        // Reports go in before actions, so in the mixed row the first notice, and with it the page
        // the summary opens, is that of a report.
        for (int i = 0; i < reports; ++i)
            notices.append(
                *FollowedRecords::noticeFor(Kind::Report, record(Kind::Report, "completed"), Devices));
        for (int i = 0; i < actions; ++i)
            notices.append(
                *FollowedRecords::noticeFor(Kind::Action, record(Kind::Action, "succeeded"), Devices));
        const QList<FollowedRecords::Notice> out = FollowedRecords::gathered(notices);
        QCOMPARE(out.size(), shown);
        QCOMPARE(out.first().title, title);
        QCOMPARE(out.first().page, notices.first().page);
        // A summary body has four lines, the last counting what is left after three titles: 12
        // notices give "… und 9 weitere", 4 give 1 and 5 give 2.
        if (shown == 1) {
            const QStringList lines = out.first().body.split(u'\n');
            QCOMPARE(lines.size(), 4);
            QCOMPARE(lines.first(), notices.first().title);
            QCOMPARE(lines.last(), QStringLiteral("… und %1 weitere").arg(notices.size() - 3));
        }
    }

    // The wait is the period times two for each failure in a row, capped at eight: 15 s becomes
    // 30, 60, 120 and then stays at 120. note() reports the transition, and interval() must be
    // asked after it.
    void connectionBackOff()
    {
        ConnectionState state;
        QSignalSpy changed(&state, &ConnectionState::changed);
        QCOMPARE(state.note(true, 1000), ConnectionState::Change::None);
        QCOMPARE(state.interval(15s), 15s);
        QCOMPARE(state.note(false, 2000), ConnectionState::Change::Lost);
        QCOMPARE(state.title(), QStringLiteral("Server nicht erreichbar"));
        QCOMPARE(state.interval(15s), 30s);
        QCOMPARE(state.note(false, 3000), ConnectionState::Change::StillLost);
        QCOMPARE(state.interval(15s), 60s);
        QCOMPARE(state.note(false, 4000), ConnectionState::Change::StillLost);
        QCOMPARE(state.interval(15s), 120s);
        QCOMPARE(state.note(false, 5000), ConnectionState::Change::StillLost);
        QCOMPARE(state.interval(15s), 120s);
        // Four failures have raised one signal in total: the repeats return StillLost without
        // another changed(), so listeners are not told again about the same outage.
        QCOMPARE(changed.size(), 1);
        // One success is enough to drop the whole back-off; the wait does not shrink step by step.
        QCOMPARE(state.note(true, 6000), ConnectionState::Change::Regained);
        QCOMPARE(state.interval(15s), 15s);
        QCOMPARE(state.title(), QStringLiteral("Tessivo verbunden"));
        QCOMPARE(changed.size(), 2);
    }
};

// Runs the slots under a QCoreApplication, so no display is needed. The .moc include that follows
// is required because the Q_OBJECT class is defined in a .cpp.
QTEST_GUILESS_MAIN(TestFollowedRecords)
#include "tst_followedrecords.moc"
