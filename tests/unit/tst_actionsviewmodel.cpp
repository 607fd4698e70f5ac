// test-links: tessivo_app
#include "PageFixture.h"
#include "app/core/RootController.h"
#include "app/core/ShellClock.h"
#include "app/core/Toasts.h"
#include "app/pages/actions/ActionCatalogue.h"
#include "app/pages/actions/ActionsViewModel.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Checks the remote actions page without a view: the catalogue's risk and label rules, the request
// form's field and confirmation rules, and the view model that turns a Workspace into rows,
// counters and a request. The helpers build action records and a Workspace with actions in several
// states. Tests hand it to a PageFixture through put() or live(), attach the model with
// setController(), then read rows, counters and form back. Later changes arrive through
// page.change(), a tick of the shell clock or the answer to submit(). No objects are shared
// between tests, so their order does not matter.
QJsonObject action(const QString &id, const QString &status, const QString &requester = u"u-2"_s,
                   const QString &type = u"process.terminate"_s)
{
    // The risk level is taken from the catalogue, so a record cannot contradict its type. There is
    // no expires_at here: a test that needs an action to lapse inserts one itself. The parameters
    // are the same pid and signal whatever type is passed.
    return PageFixture::record({{u"id"_s, id},
                                {u"device_id"_s, u"d-1"_s},
                                {u"requested_by_user_id"_s, requester},
                                {u"action_type"_s, type},
                                {u"risk_level"_s, ActionCatalogue::riskOf(type)},
                                {u"status"_s, status},
                                {u"parameters"_s, QJsonObject{{u"pid"_s, 4711}, {u"signal"_s, u"KILL"_s}}},
                                {u"reason"_s, u"Speicherleck"_s},
                                {u"created_at"_s, u"2026-01-05T09:05:09.000Z"_s}});
}

// The ids name the case each action stands for. "mine" and "theirs" are both pending and differ
// only in the requester: u-1 is treated as the signed-in user, u-2 is the default from action().
// Tests rely on these five actions and on the order of the two devices.
Workspace sample()
{
    Workspace workspace = PageFixture::base();
    workspace.devices = {
        PageFixture::record(
            {{u"id"_s, u"d-1"_s}, {u"name"_s, u"web-01"_s}, {u"hostname"_s, u"web-01.lan"_s}}),
        PageFixture::record({{u"id"_s, u"d-2"_s}, {u"name"_s, u"db-01"_s}, {u"hostname"_s, u"db-01.lan"_s}})};
    workspace.remoteActions = {action(u"mine"_s, u"pending_approval"_s, u"u-1"_s),
                               action(u"theirs"_s, u"pending_approval"_s), action(u"queued"_s, u"queued"_s),
                               action(u"running"_s, u"running"_s), action(u"done"_s, u"succeeded"_s)};
    return workspace;
}

// Collects the ids the model shows under its current filter, in row order, so one comparison
// covers both the selection and the sequence.
QStringList ids(const ActionsViewModel &model)
{
    QStringList result;
    for (const QVariantMap &row : model.rows()->rows())
        result.append(row.value(u"id"_s).toString());
    return result;
}

} // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus _data. Where a test has both a page and a model, the page is declared first, so the model
// is destroyed before the controller it is attached to.
class TestActionsViewModel : public QObject
{
    Q_OBJECT
private slots:
    // Covers all three risk levels used here: low, elevated and critical. The unknown type pins
    // the fallback: risk "low", and the raw type string as its label instead of a translated one.
    void riskRule_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("risk");
        QTest::addColumn<QString>("label");
        QTest::newRow("diagnostics") << u"diagnostics.collect"_s << u"low"_s << u"Diagnose anfordern"_s;
        QTest::newRow("configuration")
            << u"configuration.refresh"_s << u"low"_s << u"Konfiguration aktualisieren"_s;
        QTest::newRow("service") << u"service.restart"_s << u"elevated"_s << u"Dienst neu starten"_s;
        QTest::newRow("process") << u"process.terminate"_s << u"critical"_s << u"Prozess beenden"_s;
        QTest::newRow("agent") << u"agent.restart"_s << u"elevated"_s << u"Agent neu starten"_s;
        // Never shown as the harmless first entry.
        QTest::newRow("unknown") << u"disk.wipe"_s << u"low"_s << u"disk.wipe"_s;
    }
    void riskRule()
    {
        QFETCH(QString, type);
        QFETCH(QString, risk);
        QFETCH(QString, label);
        QCOMPARE(ActionCatalogue::riskOf(type), risk);
        QCOMPARE(ActionCatalogue::labelOf(type), label);
    }

    // The rows sit on both sides of each limit, so moving a limit by one breaks exactly one of
    // them. A service name may have 128 characters but not 129, and a process id runs from 2 to
    // 4194304 inclusive.
    void fieldRules_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("service plain") << u"service"_s << u"nginx.service"_s << true;
        QTest::newRow("service at sign") << u"service"_s << u"getty@tty1.service"_s << true;
        // Blanks and slashes are refused inside a service name, while the dot and the at sign of
        // the rows above are accepted.
        QTest::newRow("service blank") << u"service"_s << u"my service"_s << false;
        QTest::newRow("service slash") << u"service"_s << u"../nginx"_s << false;
        QTest::newRow("service 128") << u"service"_s << QString(128, u'a') << true;
        QTest::newRow("service 129") << u"service"_s << QString(129, u'a') << false;
        QTest::newRow("pid 2") << u"pid"_s << u"2"_s << true;
        QTest::newRow("pid 4194304") << u"pid"_s << u"4194304"_s << true;
        QTest::newRow("pid 1") << u"pid"_s << u"1"_s << false;
        QTest::newRow("pid 4194305") << u"pid"_s << u"4194305"_s << false;
        // The text must be a whole number from start to end: neither the leading 4711 of "4711.5"
        // nor the 12 of "12a" is picked out.
        QTest::newRow("pid fraction") << u"pid"_s << u"4711.5"_s << false;
        QTest::newRow("pid text") << u"pid"_s << u"12a"_s << false;
        QTest::newRow("reason 4") << u"reason"_s << u"abcd"_s << false;
        // The minimum length counts the blanks around the text: " abc " has five characters and
        // passes, "abcd" has four and fails. Five blanks alone fail as well, so length is not the
        // only condition.
        QTest::newRow("reason padded 3") << u"reason"_s << u" abc "_s << true;
        QTest::newRow("reason blanks") << u"reason"_s << u"     "_s << false;
        QTest::newRow("reason 500") << u"reason"_s << QString(500, u'x') << true;
    }
    void fieldRules()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        // Each field has its own static rule. The last branch takes whatever is neither "service"
        // nor "pid" as a reason, so a new kind of field needs its own branch before it.
        if (field == u"service"_s)
            QCOMPARE(ActionRequestForm::serviceNameValid(text), accepted);
        else if (field == u"pid"_s)
            QCOMPARE(ActionRequestForm::processIdValue(text).has_value(), accepted);
        else
            QCOMPARE(ActionRequestForm::reasonValid(text), accepted);
    }

    void lowRiskRequestHasNoConfirmation()
    {
        ActionRequestForm form;
        // No type is set: a new form starts on the diagnostics entry, which is of low risk. With
        // the device given, the reason is the one thing left that blocks submission.
        form.setDeviceId(u"d-1"_s);
        QCOMPARE(form.riskTone(), u"green"_s);
        QCOMPARE(form.riskDetail(), u"Sichere Systemübersicht für die Fehleranalyse erfassen"_s);
        QCOMPARE(form.submitText(), u"Sicher ausführen"_s);
        QVERIFY(!form.canSubmit());
        form.setReason(u"  abc  "_s);
        QVERIFY(form.canSubmit());
        const QJsonObject body = form.request().toObject();
        // Trimming happens when the request is built, not when the length is checked: "  abc  "
        // counts as seven characters in the form and leaves as the three of "abc".
        QCOMPARE(body.value(u"reason"_s).toString(), u"abc"_s);
        QCOMPARE(body.value(u"parameters"_s).toObject(), QJsonObject());
        // The key is missing altogether for a low risk, not present with an empty value.
        QVERIFY(!body.contains(u"confirmation"_s));
        QCOMPARE(body.value(u"device_id"_s).toString(), u"d-1"_s);
    }

    void criticalRequestNeedsTheTickedBox()
    {
        ActionRequestForm form;
        // Device and reason are filled in first, so the later checks depend on the process id and
        // the tick alone.
        form.setDeviceId(u"d-1"_s);
        form.setReason(u"Speicherleck beheben"_s);
        form.setTypeIndex(3); // process.terminate
        QCOMPARE(form.riskLabel(), u"Kritisch"_s);
        QVERIFY(form.showProcess());
        // The second-person sentence is appended to the type's own description after a separator;
        // only this ending is compared here.
        QVERIFY(form.riskDetail().endsWith(u" · Eine zweite berechtigte Person muss zustimmen."_s));
        QCOMPARE(form.submitText(), u"Zur Freigabe senden"_s);
        form.setProcessId(u"4711"_s);
        // valid() covers the entries alone, canSubmit() asks for the tick as well. With 4711
        // entered and the box still empty the first is true and the second false.
        QVERIFY(form.valid());
        QVERIFY(!form.canSubmit());
        form.setConfirmed(true);
        QVERIFY(form.canSubmit());
        const QJsonObject body = form.request().toObject();
        QCOMPARE(body.value(u"confirmation"_s).toString(), u"CONFIRM"_s);
        const QJsonObject parameters = body.value(u"parameters"_s).toObject();
        // The form holds the process id as text, but the request must carry a JSON number; a
        // string "4711" would fail here.
        QVERIFY(parameters.value(u"pid"_s).isDouble());
        QCOMPARE(parameters.value(u"pid"_s).toInteger(), 4711);
        QCOMPARE(parameters.value(u"signal"_s).toString(), u"TERM"_s);
        // Looks at the serialised text, where the number must appear without fraction or exponent.
        // The comma belongs to the match because "signal" sorts after "pid" in the object.
        QVERIFY(form.request().toJson().contains("\"pid\":4711,"));

        // Another type unticks the box; the entered process id stays.
        form.setTypeIndex(4);
        QVERIFY(!form.confirmed());
        // Going back to the first type restores its typed value but not its tick, so a critical
        // request has to be confirmed again after every change of type.
        form.setTypeIndex(3);
        QCOMPARE(form.processId(), u"4711"_s);
    }

    void rowButtons()
    {
        PageFixture page;
        Workspace workspace = sample();
        // Queued like the "queued" action, which can be cancelled, so the expiry date in 2020 is
        // the only relevant difference between the two.
        QJsonObject stale = action(u"stale"_s, u"queued"_s);
        stale.insert(u"expires_at"_s, u"2020-01-01T00:00:00.000Z"_s);
        workspace.remoteActions.append(stale);
        page.put(workspace);
        ActionsViewModel model;
        model.setController(page.controller());

        const QVariantMap mine = model.rows()->row(u"mine"_s);
        // Two separate flags: canApprove stays true because the action is waiting for approval,
        // approveEnabled is false because the requester may not approve it. The tooltip gives the
        // reason.
        QVERIFY(mine.value(u"canApprove"_s).toBool());
        QVERIFY(!mine.value(u"approveEnabled"_s).toBool());
        QCOMPARE(mine.value(u"approveTooltip"_s).toString(), u"Eine zweite Person muss freigeben"_s);
        QVERIFY(mine.value(u"canCancel"_s).toBool());
        const QVariantMap theirs = model.rows()->row(u"theirs"_s);
        QVERIFY(theirs.value(u"approveEnabled"_s).toBool());
        // The approver sees what is to be approved.
        QCOMPARE(theirs.value(u"parametersText"_s).toString(), u"PID 4711 · KILL"_s);
        QCOMPARE(theirs.value(u"approveTooltip"_s).toString(), u"Prüfen und freigeben: PID 4711 · KILL"_s);
        // A screen reader tells the rows' buttons apart by what they act on.
        QCOMPARE(theirs.value(u"accessibleTarget"_s).toString(),
                 theirs.value(u"label"_s).toString() + u", "_s + theirs.value(u"deviceName"_s).toString());
        QVERIFY(theirs.value(u"accessibleSummary"_s)
                    .toString()
                    .startsWith(theirs.value(u"accessibleTarget"_s).toString()));
        QVERIFY(theirs.value(u"accessibleSummary"_s)
                    .toString()
                    .contains(theirs.value(u"statusLabel"_s).toString()));
        const QVariantMap queued = model.rows()->row(u"queued"_s);
        // A queued action is past approval but can still be cancelled; a running one, checked
        // next, allows neither.
        QVERIFY(!queued.value(u"canApprove"_s).toBool());
        QVERIFY(queued.value(u"canCancel"_s).toBool());
        const QVariantMap running = model.rows()->row(u"running"_s);
        QVERIFY(!running.value(u"canApprove"_s).toBool() && !running.value(u"canCancel"_s).toBool());
        QCOMPARE(running.value(u"statusTone"_s).toString(), u"blue"_s);
        // Past its validity window an action offers nothing.
        QVERIFY(!model.rows()->row(u"stale"_s).value(u"canCancel"_s).toBool());
    }

    // An action that lapses while the page is open says so at the next beat
    // of the clock, without any Workspace change: no buttons, not counted.
    void expiryFollowsTheClock()
    {
        // The same instant as created_at in action(), so ages and the expiry below can be worked
        // out from it.
        constexpr qint64 Now = 1767603909000; // 2026-01-05T09:05:09Z
        PageFixture page;
        Workspace workspace = sample();
        QJsonObject waiting = action(u"waiting"_s, u"pending_approval"_s);
        // One minute after Now: still open at the first check, lapsed by one minute once the clock
        // is moved on by two.
        waiting.insert(u"expires_at"_s, u"2026-01-05T09:06:09.000Z"_s);
        workspace.remoteActions = {waiting};
        QVERIFY(page.live(workspace)); // the demo would keep it open
        qint64 now = Now;
        ShellClock *clock = page.controller()->clock();
        // The source captures the variable by reference, so assigning to now moves the clock's
        // time. The model learns of it at tick().
        clock->setSource([&now] { return now; });
        ActionsViewModel model;
        model.setController(page.controller());
        model.setFilter(ActionCatalogue::Filter::Approval);
        QCOMPARE(model.rows()->row(u"waiting"_s).value(u"statusLabel"_s).toString(),
                 u"Freigabe ausstehend"_s);
        QCOMPARE(model.pendingApprovalCount(), 1);

        now = Now + 2 * 60000;
        clock->tick();
        // The lapsed action has dropped out of the approval filter, so its row can only be read
        // after switching to the full list.
        model.setFilter(ActionCatalogue::Filter::All);
        const QVariantMap lapsed = model.rows()->row(u"waiting"_s);
        QCOMPARE(lapsed.value(u"statusLabel"_s).toString(), u"Abgelaufen"_s);
        QCOMPARE(lapsed.value(u"createdText"_s).toString(), u"Vor 2 Min."_s);
        QVERIFY(!lapsed.value(u"canApprove"_s).toBool() && !lapsed.value(u"canCancel"_s).toBool());
        QCOMPARE(model.pendingApprovalCount(), 0);
        model.setFilter(ActionCatalogue::Filter::Approval);
        QCOMPARE(model.rows()->rowCount(), 0);
    }

    void countersCountAllActions()
    {
        PageFixture page;
        page.put(sample());
        ActionsViewModel model;
        model.setController(page.controller());
        // Without a chosen filter all five actions are shown.
        QCOMPARE(ids(model).size(), 5);
        model.setFilter(ActionCatalogue::Filter::Active);
        // Active means queued or running. The two pending actions have their own filter and are
        // not listed here.
        QCOMPARE(ids(model), (QStringList{u"queued"_s, u"running"_s}));
        model.setFilter(ActionCatalogue::Filter::Completed);
        QCOMPARE(ids(model), QStringList{u"done"_s});
        // The Workspace changes while a filter is set, leaving a single succeeded action and
        // nothing to approve.
        page.change([](Workspace &w) { w.remoteActions = {action(u"done"_s, u"succeeded"_s)}; });
        model.setFilter(ActionCatalogue::Filter::Approval);
        QCOMPARE(model.rows()->rowCount(), 0); // the view shows "Keine passenden Aktionen"
        // A number from a view that names no filter changes nothing.
        model.setProperty("filter", 9);
        QCOMPARE(model.filter(), ActionCatalogue::Filter::Approval);
        QCOMPARE(model.rows()->rowCount(), 0);
        // The list is empty under the approval filter and yet the count is 1: counters are taken
        // from all actions, not from the shown rows.
        QCOMPARE(model.succeededCount(), 1);
        QCOMPARE(model.pendingApprovalCount(), 0);
    }

    void devicesOfTheDialog()
    {
        PageFixture page;
        page.put(sample());
        ActionsViewModel model;
        model.setController(page.controller());
        // The first device is preselected as soon as the controller is set.
        QCOMPARE(model.form()->deviceId(), u"d-1"_s);
        QCOMPARE(model.deviceOptions().at(1).toMap().value(u"label"_s).toString(), u"db-01 · db-01.lan"_s);
        // Chooses d-2, the device removed by the next change.
        model.setDeviceIndex(1);
        // The chosen device left the Workspace: back to the first one.
        page.change([](Workspace &w) { w.devices = {w.devices.at(0)}; });
        QCOMPARE(model.form()->deviceId(), u"d-1"_s);
        page.change([](Workspace &w) { w.devices = {}; });
        QVERIFY(!model.hasDevices());
        // Gives a valid reason, so that the missing device is what keeps the form from being
        // submitted.
        model.form()->setReason(u"Wartungsfenster"_s);
        QVERIFY(!model.form()->canSubmit());
    }

    void failedRequestKeepsTheEntries()
    {
        PageFixture page;
        QVERIFY(page.live(sample()));
        // Prepares a refusal for the path the request goes to. The fixture also records the body
        // sent there, which is read back below.
        page.answers.append({u"/remote-actions"_s, PageFixture::reply(403, {})});
        ActionsViewModel model;
        model.setController(page.controller());
        model.form()->setTypeIndex(2);
        model.form()->setServiceName(u"nginx.service"_s);
        model.form()->setReason(u"Konfiguration neu laden"_s);
        // Ticked after the type is set, because a change of type clears the box.
        model.form()->setConfirmed(true);
        (void)model.submit();
        // Busy is set before submit() returns; the answer is handled later by the event loop,
        // which QTRY_VERIFY keeps running.
        QVERIFY(model.form()->busy());
        QTRY_VERIFY(!model.form()->busy());
        QCOMPARE(page.controller()->toasts()->error(), u"Nicht erlaubt."_s);
        QCOMPARE(model.form()->reason(), u"Konfiguration neu laden"_s);
        QVERIFY(model.form()->confirmed());
        const QJsonObject sent = page.lastBody(u"/remote-actions"_s);
        QCOMPARE(sent.value(u"parameters"_s).toObject().value(u"service_name"_s).toString(),
                 u"nginx.service"_s);
        QCOMPARE(sent.value(u"confirmation"_s).toString(), u"CONFIRM"_s);
    }

    void successClearsTheEntriesButNotTheChoice()
    {
        PageFixture page;
        page.put(sample());
        ActionsViewModel model;
        model.setController(page.controller());
        // Device, type and signal are all moved off their defaults. Otherwise a form that resets
        // everything would look the same as one that keeps the choice.
        model.setDeviceIndex(1);
        model.form()->setTypeIndex(3);
        model.form()->setProcessId(u"4711"_s);
        model.form()->setSignal(u"KILL"_s);
        model.form()->setReason(u"Speicherleck"_s);
        model.form()->setConfirmed(true);
        // Read before submitting, since the new action is added to the store's current Workspace.
        // The casts give the comparison below the same type on both sides.
        const int before = int(page.store()->current()->remoteActions.size());
        (void)model.submit();
        QTRY_COMPARE(int(page.store()->current()->remoteActions.size()), before + 1);
        // The new action and the end of the busy state are awaited separately, so the test does
        // not depend on both happening in the same turn.
        QTRY_VERIFY(!model.form()->busy());
        QCOMPARE(model.form()->reason(), QString());
        QCOMPARE(model.form()->processId(), QString());
        QVERIFY(!model.form()->confirmed());
        // What describes this one request is cleared, what was chosen from a list stays: type,
        // signal and device are still the ones set above.
        QCOMPARE(model.form()->actionType(), u"process.terminate"_s);
        QCOMPARE(model.form()->signal(), u"KILL"_s);
        QCOMPARE(model.form()->deviceId(), u"d-2"_s);
    }
};

// Runs with a QCoreApplication, which supplies the event loop the waiting checks need, and without
// a GUI. The moc file is included after it because the Q_OBJECT class is defined in this source
// file.
QTEST_GUILESS_MAIN(TestActionsViewModel)
#include "tst_actionsviewmodel.moc"
