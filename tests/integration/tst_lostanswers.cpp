// test-links: tessivo_host
#include "AwaitTask.h"
#include "LiveController.h"
#include "ReferenceService.h"
#include "app/pages/profile/ProfileViewModel.h"
#include "service/Records.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTest>
#include <functional>

// Actions whose answer is lost: the reference service carries the request
// out and closes the connection without answering. Over real HTTP, the
// console sends the request once, says that it may have been carried out and
// shows what the service holds.
using namespace ReferenceAccounts;

namespace {

// Compared as a whole string with both the toast and the deletion form, so both places have to
// carry exactly this wording.
const QString MaybeDone = QStringLiteral(
    "Die Verbindung brach ab, bevor der Server antwortete. Die Aktion wurde möglicherweise ausgeführt.");

// Builds a set with one rule, limited to one method and a single use. A repeated request would
// therefore get a normal answer, and the tests would notice it by counting the log.
QJsonObject answerLost(const QString &method, const QString &pathPattern)
{
    return FaultRules::only(
        FaultRules::rule(pathPattern, QStringLiteral("close_after"), {{QStringLiteral("count"), 1}}, method));
}

using Act = std::function<Result<void>(RootController &, const Workspace &)>;
// Whether the Workspace shows the one record the service made or changed.
using Shown = std::function<bool(const Workspace &before, const Workspace &after)>;

// One action with everything needed to judge it. The test hands act and shown the same earlier
// snapshot, so both can look up the same record in it.
struct Row {
    Act act;
    QString method;
    // Used twice, in the fault rule and as a regular expression over the log, so the request that
    // is broken is also the one that is counted.
    QString path; // pattern of the changing request
    QString listPath; // the list read again
    Shown shown;
};

// Builds the table afresh on each call: once to list the names and once per data row to fetch the
// entry. The lambdas capture nothing and get their state through their arguments.
QHash<QString, Row> rows()
{
    QHash<QString, Row> out;
    out.insert(
        QStringLiteral("acknowledge"),
        {[](RootController &c, const Workspace &w) {
             return done(c.alerts()->acknowledge(firstWhere(w.alerts, "status", QStringLiteral("open"))));
         },
         QStringLiteral("POST"), QStringLiteral("/acknowledge$"), QStringLiteral("/alert-events"),
         [](const Workspace &before, const Workspace &after) {
             // Repeats the lookup that the action made on the same snapshot, which gives the id of
             // the acknowledged alert. In the newer list that alert is no longer open, so it has
             // to be found by id.
             const QString id = Records::id(firstWhere(before.alerts, "status", QStringLiteral("open")));
             return Records::findById(after.alerts, id)->value(QLatin1String("status")).toString()
                 == QLatin1String("acknowledged");
         }});
    out.insert(QStringLiteral("generate report"),
               {[](RootController &c, const Workspace &) {
                    // Read once, so that the period is exactly 86400000 ms, which is 24 hours, and
                    // ends at the same instant from which its start is computed.
                    const qint64 now = QDateTime::currentMSecsSinceEpoch();
                    return done(c.reports()->generate(
                        JsonBody{{QStringLiteral("kind"), QStringLiteral("time_range")},
                                 {QStringLiteral("title"), QStringLiteral("Verlorene Antwort")},
                                 {QStringLiteral("starts_at"), Records::writeTimestampMs(now - 86400000)},
                                 {QStringLiteral("ends_at"), Records::writeTimestampMs(now)}}));
                },
                QStringLiteral("POST"), QStringLiteral("/reports$"), QStringLiteral("/reports"),
                [](const Workspace &, const Workspace &after) {
                    // The title marks the record. A count of 0 would mean that the console does
                    // not show it, and 2 that it was created twice.
                    return countWhere(after.reports, "title", QStringLiteral("Verlorene Antwort")) == 1;
                }});
    out.insert(QStringLiteral("remote action"),
               {[](RootController &c, const Workspace &w) {
                    return done(c.remoteActions()->create(
                        JsonBody{{QStringLiteral("device_id"), Records::id(w.devices.first().toObject())},
                                 {QStringLiteral("action_type"), QStringLiteral("agent.restart")},
                                 {QStringLiteral("parameters"), QJsonObject()},
                                 {QStringLiteral("reason"), QStringLiteral("Antwort ging verloren")},
                                 {QStringLiteral("confirmation"), QStringLiteral("CONFIRM")}}));
                },
                QStringLiteral("POST"), QStringLiteral("/remote-actions$"), QStringLiteral("/remote-actions"),
                [](const Workspace &, const Workspace &after) {
                    // The reason text is the marker here, so it has to stay identical to the one
                    // sent above.
                    return countWhere(after.remoteActions, "reason", QStringLiteral("Antwort ging verloren"))
                        == 1;
                }});
    out.insert(QStringLiteral("registration code"),
               {[](RootController &c, const Workspace &) {
                    return done(c.devices()->createRegistrationCode(QStringLiteral("Kasse 9")));
                },
                QStringLiteral("POST"), QStringLiteral("/agent-registration-codes$"),
                QStringLiteral("/agent-registration-codes"),
                [](const Workspace &, const Workspace &after) {
                    return countWhere(after.registrationCodes, "desired_device_name",
                                      QStringLiteral("Kasse 9"))
                        == 1;
                }});
    out.insert(
        QStringLiteral("invite"),
        {[](RootController &c, const Workspace &w) {
             // The invitation names the role by its id, so the id is looked up by key in the
             // snapshot.
             return done(c.organization()->inviteMember(QStringLiteral("verloren@example.test"),
                                                        Records::id(firstWhere(w.roles, "key", "viewer"))));
         },
         QStringLiteral("POST"), QStringLiteral("/invitations$"), QStringLiteral("/invitations"),
         [](const Workspace &, const Workspace &after) {
             return countWhere(after.invitations, "email", QStringLiteral("verloren@example.test")) == 1;
         }});
    // The pattern has no end anchor, unlike the others, because the id of the member follows the
    // last slash.
    out.insert(QStringLiteral("remove member"),
               {[](RootController &c, const Workspace &w) {
                    return done(c.organization()->removeMember(
                        Records::id(firstWhere(w.members, "role_key", "operator"))));
                },
                QStringLiteral("DELETE"), QStringLiteral("/members/"), QStringLiteral("/members"),
                [](const Workspace &before, const Workspace &after) {
                    // Holds only if the organisation had exactly one operator before: the list is
                    // one shorter and no operator is left in it.
                    return after.members.size() == before.members.size() - 1
                        && countWhere(after.members, "role_key", QStringLiteral("operator")) == 0;
                }});
    return out;
}

} // namespace

// Every data row runs against its own service instance, because the actions change or delete
// records that another row may rely on.
class TestLostAnswers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test function and each data row. If the service does not come
    // up, the test stops here with the reason.
    void init()
    {
        m_service = std::make_unique<ReferenceService>(QStringList{QStringLiteral("--quiet")});
        QVERIFY2(m_service->isReady(), qPrintable(m_service->errorString()));
    }
    // Also runs after a failed check. The console is a local of the test and is already gone by
    // then.
    void cleanup() { m_service.reset(); }

    void listShowsWhatTheServiceDid_data()
    {
        QTest::addColumn<QString>("name");
        // QHash has no fixed order, so the names are sorted to keep the order of the rows the same
        // from run to run.
        QStringList names = rows().keys();
        names.sort();
        for (const QString &name : names)
            QTest::newRow(qPrintable(name)) << name;
    }

    void listShowsWhatTheServiceDid()
    {
        QFETCH(QString, name);
        const Row row = rows().value(name);
        LiveController console(m_service->baseUrl());
        QVERIFY(console.signIn(ownerEmail, ownerPassword).ok());
        // Taken before the action, so that the later comparison still has the old lists.
        const WorkspacePtr before = console.c().workspace()->current();
        // The fault is set after signing in, and the log is emptied last. The counts below then
        // cover only what the action itself causes.
        QVERIFY(m_service->setFaults(answerLost(row.method, row.path)));
        m_service->resetLog();

        const Result<void> result = row.act(console.c(), *before);

        QVERIFY(!result.ok());
        // Sets a lost answer apart from a refusal, where the service is known to have done
        // nothing.
        QVERIFY(result.failure().outcomeUnknown);
        QCOMPARE(console.c().toasts()->error(), MaybeDone);
        // No success notice may stand beside the error.
        QVERIFY(console.c().toasts()->message().isEmpty());
        // Sent once; the service acted once; the list was read again and shows it.
        int changing = 0;
        // Takes the logged requests of the method and adds 1 for each path that matches, so other
        // requests of the same method add 0.
        for (const LoggedRequest &request : m_service->requests(row.method, QString()))
            changing += QRegularExpression(row.path).match(request.path).hasMatch();
        QCOMPARE(changing, 1);
        // Exactly one read: the console refreshes the list although the action failed, and does so
        // once.
        QCOMPARE(m_service->requests(QStringLiteral("GET"), row.listPath).size(), 1);
        // Checks the state of the console, not the service, so it passes only if the list that was
        // read again has reached the Workspace.
        QVERIFY(row.shown(*before, console.ws()));
    }

    // The deletion went through; the form says that it may have, not that
    // the session expired.
    void accountDeletionAnswerLost()
    {
        LiveController console(m_service->baseUrl());
        QVERIFY(console.signIn(operatorEmail, operatorPassword).ok());
        // Declared after the console whose controller it uses, so it is destroyed first.
        ProfileViewModel profile;
        profile.setController(&console.c());
        profile.setPassword(QString::fromLatin1(operatorPassword));
        profile.setConfirmation(QStringLiteral("DELETE"));
        // The rule is bound to DELETE, so other requests to the same path are left alone.
        QVERIFY(m_service->setFaults(answerLost(QStringLiteral("DELETE"), QStringLiteral("/users/me$"))));
        m_service->resetLog();

        QVERIFY(!awaitTask(profile.sendDeletion()).ok());

        QCOMPARE(profile.deletionError(), MaybeDone);
        // A lost answer must not make the form send the deletion again.
        QCOMPARE(m_service->requests(QStringLiteral("DELETE"), QStringLiteral("/users/me")).size(), 1);
        // With no fault in force, a refused sign-in with the same password shows that the account
        // is really gone.
        m_service->clearFaults();
        QVERIFY(!console.signIn(operatorEmail, operatorPassword).ok());
    }

private:
    std::unique_ptr<ReferenceService> m_service;
};

// Runs the tests under a QCoreApplication, which networking and event loops need, without a
// display. The moc file is included below because the Q_OBJECT class is defined in this source
// file.
QTEST_GUILESS_MAIN(TestLostAnswers)
#include "tst_lostanswers.moc"
