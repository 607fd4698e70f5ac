// test-links: tessivo_app
// Bulk actions of the lists: which ticked records each one acts on and
// which it leaves out with what reason, the requests it sends (one per
// record, each once), one toast at the end, and a retry that sends only the
// known failures again. In the demo the same flows change demo records.
#include "BulkListPage.h"
#include "PageFixture.h"
#include "app/core/RootController.h"
#include "app/core/Toasts.h"
#include "app/pages/actions/ActionCatalogue.h"
#include "app/pages/actions/ActionsViewModel.h"
#include "app/pages/alerts/AlertsViewModel.h"
#include "app/pages/devices/DeviceBulkRequest.h"
#include "app/pages/devices/DevicesViewModel.h"
#include "service/Records.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

QJsonObject device(const QString &id)
{
    return PageFixture::record(
        {{u"id"_s, id}, {u"name"_s, u"host-"_s + id}, {u"hostname"_s, id + u".lan"_s}});
}

QJsonObject alert(const QString &id, const QString &status)
{
    return PageFixture::record({{u"id"_s, id},
                                {u"device_id"_s, u"d-1"_s},
                                {u"metric_key"_s, u"cpu.usage_percent"_s},
                                {u"severity"_s, u"critical"_s},
                                {u"status"_s, status},
                                {u"observed_value"_s, 97},
                                {u"threshold_value"_s, 90}});
}

QJsonObject action(const QString &id, const QString &status, const QString &requester)
{
    return PageFixture::record({{u"id"_s, id},
                                {u"device_id"_s, u"d-1"_s},
                                {u"requested_by_user_id"_s, requester},
                                {u"action_type"_s, u"agent.restart"_s},
                                {u"risk_level"_s, u"elevated"_s},
                                {u"status"_s, status},
                                {u"reason"_s, u"Hängt seit gestern"_s},
                                {u"created_at"_s, u"2026-01-05T09:05:09.000Z"_s},
                                {u"expires_at"_s, u"2099-01-01T00:00:00.000Z"_s}});
}

Workspace sample(int devices = 3)
{
    Workspace workspace = PageFixture::base();
    for (int i = 1; i <= devices; ++i)
        workspace.devices.append(device(u"d-%1"_s.arg(i)));
    workspace.alerts = {alert(u"a-open"_s, u"open"_s), alert(u"a-ack"_s, u"acknowledged"_s),
                        alert(u"a-open2"_s, u"open"_s)};
    workspace.remoteActions
        = {action(u"mine"_s, u"pending_approval"_s, u"u-1"_s),
           action(u"theirs"_s, u"pending_approval"_s, u"u-2"_s), action(u"queued"_s, u"queued"_s, u"u-2"_s),
           action(u"done"_s, u"succeeded"_s, u"u-2"_s)};
    return workspace;
}

// The result list as "key=outcome".
QStringList outcomes(const BulkRun &run)
{
    QStringList list;
    for (const QVariant &entry : run.results()) {
        const QVariantMap map = entry.toMap();
        list.append(map.value(u"key"_s).toString() + u'=' + map.value(u"outcome"_s).toString());
    }
    return list;
}

QString textOf(const BulkRun &run, const QString &key)
{
    for (const QVariant &entry : run.results()) {
        if (entry.toMap().value(u"key"_s) == key)
            return entry.toMap().value(u"text"_s).toString();
    }
    return {};
}

bool settle(const BulkRun &run)
{
    return QTest::qWaitFor([&run] { return !run.running(); }, 5000);
}

void tickAll(RowSelection &selection) { selection.toggleAllShown(); }

// The page's selection and bulk request with the list that marks its rows.
struct DevicesPage {
    DeviceBulkRequest bulk;
    DevicesViewModel list;
    explicit DevicesPage(RootController *controller)
    {
        bulk.setController(controller);
        list.setController(controller);
        list.setSelection(bulk.selection());
    }
};

QJsonObject answered(QJsonObject record, const QString &status)
{
    record.insert(u"status"_s, status);
    return record;
}

} // namespace

class TestBulkActions : public QObject
{
    Q_OBJECT
private slots:
    // Demo and live: the open alerts are acknowledged, the acknowledged one
    // is named as skipped; the ticks stay on the rows, which stay listed.
    void acknowledgeSelected_data()
    {
        QTest::addColumn<bool>("live");
        QTest::newRow("demo") << false;
        QTest::newRow("live") << true;
    }
    void acknowledgeSelected()
    {
        QFETCH(bool, live);
        PageFixture page;
        const Workspace workspace = sample();
        for (const QString &id : {u"a-open"_s, u"a-open2"_s})
            page.answers.append(
                {u"/"_s + id + u"/acknowledge"_s, PageFixture::reply(200, alert(id, u"acknowledged"_s))});
        if (live)
            QVERIFY(page.live(workspace));
        else
            page.put(workspace);
        AlertsViewModel model;
        model.setController(page.controller());
        tickAll(*model.selection());
        QCOMPARE(model.selection()->count(), 3);
        QVERIFY(model.acknowledgeSelected());
        QVERIFY(settle(*model.bulk()));
        QCOMPARE(outcomes(*model.bulk()),
                 (QStringList{u"a-open=done"_s, u"a-open2=done"_s, u"a-ack=skipped"_s}));
        QCOMPARE(textOf(*model.bulk(), u"a-ack"_s), u"Übersprungen: nicht offen (Bestätigt)."_s);
        if (live)
            QCOMPARE(page.fixture.transport.sentTo(u"/acknowledge"_s).size(), 2);
        else
            QCOMPARE(Records::str(page.store()->current()->alerts.at(2).toObject(), "status"_L1),
                     u"acknowledged"_s);
        QCOMPARE(page.controller()->toasts()->message(), u"3 Ereignisse: 2 erledigt, 1 übersprungen."_s);
        QCOMPARE(page.controller()->toasts()->error(), QString());
        QCOMPARE(model.selection()->count(), 3);
    }

    // As for the rows' own buttons the console tests no permission (the
    // demo's organisation lists none of these); the service refuses, and
    // each record says so with the service's text, in one red toast.
    void theServiceDecidesThePermission()
    {
        PageFixture page;
        Workspace workspace = sample();
        workspace.organization.insert(u"permissions"_s, QJsonArray{u"alerts.read"_s, u"devices.read"_s});
        QVERIFY(page.live(workspace));
        page.answers.append({u"/acknowledge"_s, PageFixture::reply(403, {})});
        AlertsViewModel alerts;
        alerts.setController(page.controller());
        tickAll(*alerts.selection());
        QVERIFY(alerts.acknowledgeSelected());
        QVERIFY(settle(*alerts.bulk()));
        QCOMPARE(outcomes(*alerts.bulk()),
                 (QStringList{u"a-open=failed"_s, u"a-open2=failed"_s, u"a-ack=skipped"_s}));
        QCOMPARE(textOf(*alerts.bulk(), u"a-open"_s), u"Nicht erlaubt."_s);
        QCOMPARE(page.fixture.transport.sentTo(u"/acknowledge"_s).size(), 2);
        QCOMPARE(page.controller()->toasts()->message(), QString());
        QCOMPARE(page.controller()->toasts()->error(), u"3 Ereignisse: 2 fehlgeschlagen, 1 übersprungen."_s);
    }

    // Approval leaves out the user's own request and what does not wait for
    // approval; cancellation whatever can no longer be cancelled.
    void approveAndCancelSelected_data()
    {
        QTest::addColumn<bool>("approve");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("path");
        QTest::newRow("approve") << true
                                 << QStringList{u"theirs=done"_s, u"mine=skipped"_s, u"queued=skipped"_s,
                                                u"done=skipped"_s}
                                 << u"/approve"_s;
        QTest::newRow("cancel") << false
                                << QStringList{u"mine=done"_s, u"theirs=done"_s, u"queued=done"_s,
                                               u"done=skipped"_s}
                                << u"/cancel"_s;
    }
    void approveAndCancelSelected()
    {
        QFETCH(bool, approve);
        QFETCH(QStringList, expected);
        QFETCH(QString, path);
        PageFixture page;
        page.answers.append(
            {path, PageFixture::reply(200, answered(action(u"theirs"_s, {}, u"u-2"_s), u"queued"_s))});
        QVERIFY(page.live(sample()));
        ActionsViewModel model;
        model.setController(page.controller());
        tickAll(*model.selection());
        QVERIFY(approve ? model.approveSelected() : model.cancelSelected());
        QVERIFY(settle(*model.bulk()));
        QCOMPARE(outcomes(*model.bulk()), expected);
        int sent = 0;
        for (const QString &entry : expected)
            sent += entry.endsWith("=done"_L1);
        QCOMPARE(page.fixture.transport.sentTo(path).size(), sent);
        if (approve) {
            QCOMPARE(textOf(*model.bulk(), u"mine"_s),
                     u"Übersprungen: eigene Anfrage, eine zweite Person muss freigeben."_s);
            QCOMPARE(textOf(*model.bulk(), u"queued"_s),
                     u"Übersprungen: wartet nicht auf Freigabe (Eingeplant)."_s);
        }
    }

    // One request per ticked device, the form's request with each device's
    // id; a failure with a known outcome is retried alone, a lost answer is
    // not sent again.
    void oneRequestPerDevice()
    {
        PageFixture page;
        const QJsonObject created = PageFixture::record({{u"id"_s, u"new"_s}, {u"status"_s, u"queued"_s}});
        QVERIFY(page.live(sample(4)));
        page.answers.append({u"/devices/d-2/"_s, PageFixture::reply(500, {})});
        page.answers.append({u"/remote-actions"_s, PageFixture::reply(201, created)});
        page.fixture.transport.fail = [](const HttpRequest &request) {
            return request.url.path().contains("/devices/d-3/"_L1) ? std::optional(Failure::unknownOutcome())
                                                                   : std::nullopt;
        };
        DevicesPage devices(page.controller());
        DeviceBulkRequest &bulk = devices.bulk;
        tickAll(*bulk.selection());
        QCOMPARE(bulk.targetsText(), u"4 Geräte: host-d-1, host-d-2, host-d-3, host-d-4"_s);
        bulk.form()->setReason(u"Wartungsfenster"_s);
        QVERIFY(bulk.form()->canSubmit());
        QVERIFY(bulk.submit());
        QVERIFY(bulk.run()->running());
        QVERIFY(settle(*bulk.run()));
        QCOMPARE(outcomes(*bulk.run()),
                 (QStringList{u"d-1=done"_s, u"d-2=failed"_s, u"d-3=unknown"_s, u"d-4=done"_s}));
        QCOMPARE(bulk.run()->progressText(), u"4 von 4"_s);
        for (const QString &id : {u"d-1"_s, u"d-2"_s, u"d-3"_s, u"d-4"_s}) {
            const QList<HttpRequest> sent
                = page.fixture.transport.sentTo(u"/devices/"_s + id + u"/remote-actions"_s);
            QCOMPARE(sent.size(), 1);
            const QJsonObject body = QJsonDocument::fromJson(sent.first().body).object();
            QCOMPARE(body.value(u"action_type"_s).toString(), u"diagnostics.collect"_s);
            QCOMPARE(body.value(u"reason"_s).toString(), u"Wartungsfenster"_s);
            QVERIFY(!body.contains(u"confirmation"_s));
        }
        // One toast, the red one, as something failed; the lost answer is
        // counted apart, as it may well have been carried out.
        QCOMPARE(page.controller()->toasts()->message(), QString());
        QCOMPARE(page.controller()->toasts()->error(),
                 u"4 Geräte: 2 erledigt, 1 fehlgeschlagen, 1 Ausgang unbekannt."_s);
        QCOMPARE(bulk.run()->failedCount(), 1);
        QCOMPARE(bulk.run()->unknownCount(), 1);
        QVERIFY(bulk.run()->canRetry());

        page.answers.removeFirst(); // d-2 works now
        bulk.run()->retryFailed();
        QVERIFY(settle(*bulk.run()));
        QCOMPARE(page.fixture.transport.sentTo(u"/devices/d-2/remote-actions"_s).size(), 2);
        for (const QString &id : {u"d-1"_s, u"d-3"_s, u"d-4"_s})
            QCOMPARE(page.fixture.transport.sentTo(u"/devices/"_s + id + u"/remote-actions"_s).size(), 1);
        QCOMPARE(outcomes(*bulk.run()),
                 (QStringList{u"d-1=done"_s, u"d-2=done"_s, u"d-3=unknown"_s, u"d-4=done"_s}));
        QVERIFY(!bulk.run()->canRetry());
    }

    // While a run's calls wait in the client's queue or are in flight, their
    // rows are busy: the row's own call for one of them is refused unsent,
    // also from the page made afresh (as when it is opened again), which
    // shows the same run and starts no second one meanwhile. A record under
    // way in its own call is left out of a run. Each record is sent exactly
    // once, and nothing fails.
    void recordsUnderWayAreSentOnce_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("first"); // sent from its row before the run
        QTest::addColumn<QString>("second"); // sent by the run
        QTest::addColumn<QString>("status"); // as answered
        QTest::newRow("acknowledge alerts")
            << u"acknowledge"_s << u"a-open"_s << u"a-open2"_s << u"acknowledged"_s;
        QTest::newRow("approve actions") << u"approve"_s << u"theirs"_s << u"theirs2"_s << u"queued"_s;
        QTest::newRow("cancel actions") << u"cancel"_s << u"mine"_s << u"theirs"_s << u"cancelled"_s;
    }
    void recordsUnderWayAreSentOnce()
    {
        QFETCH(QString, call);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, status);
        PageFixture page;
        Workspace workspace = sample();
        workspace.remoteActions.append(action(u"theirs2"_s, u"pending_approval"_s, u"u-2"_s));
        for (const QString &id :
             {u"a-open"_s, u"a-open2"_s, u"mine"_s, u"theirs"_s, u"theirs2"_s, u"queued"_s}) {
            const QJsonObject record
                = call == "acknowledge"_L1 ? alert(id, status) : answered(action(id, {}, u"u-2"_s), status);
            page.answers.append({u"/"_s + id + u"/"_s + call, PageFixture::reply(200, record)});
        }
        QVERIFY(page.live(workspace));
        page.controller()->toasts()->setDuration(60000);
        const auto sentFor = [&page, &call](const QString &id) {
            return page.fixture.transport.sentTo(u"/"_s + id + u"/"_s + call).size();
        };

        BulkListPage list(page.controller(), call);
        list.single(first);
        QVERIFY(list.pending(first));
        QVERIFY(!list.pending(second));
        tickAll(list.selection());
        QVERIFY(list.runSelected());
        QCOMPARE(outcomes(list.run()).filter(first + u'='), QStringList{first + u"=skipped"_s});
        QCOMPARE(textOf(list.run(), first), u"Wird bereits bearbeitet."_s);
        QVERIFY(list.pending(second));
        list.single(second);

        BulkListPage again(page.controller(), call);
        QVERIFY(again.pending(first));
        QVERIFY(again.pending(second));
        QCOMPARE(&again.run(), &list.run());
        tickAll(again.selection());
        QVERIFY(!again.runSelected());
        again.single(second);

        QVERIFY(settle(list.run()));
        QTRY_VERIFY(!list.pending(first) && !list.pending(second));
        QVERIFY(!again.pending(second));
        QCOMPARE(sentFor(first), 1);
        QCOMPARE(sentFor(second), 1);
        QCOMPARE(list.run().failedCount(), 0);
        QCOMPARE(page.controller()->toasts()->error(), QString());
        // Settled, the record takes its row's own call again.
        list.single(second);
        QCOMPARE(sentFor(second), 2);
        QTRY_VERIFY(!list.pending(second));
    }

    // A failed record sent again from its row meanwhile is not sent by the
    // retry as well; the other failures are.
    void retryLeavesOutWhatIsUnderWay()
    {
        PageFixture page;
        QVERIFY(page.live(sample()));
        page.answers.append({u"/acknowledge"_s, PageFixture::reply(500, {})});
        BulkListPage list(page.controller(), u"acknowledge"_s);
        tickAll(list.selection());
        QVERIFY(list.runSelected());
        QVERIFY(settle(list.run()));
        QCOMPARE(list.run().failedCount(), 2);
        page.answers.clear();
        page.answers.append(
            {u"/a-open/acknowledge"_s, PageFixture::reply(200, alert(u"a-open"_s, u"acknowledged"_s))});
        page.answers.append(
            {u"/a-open2/acknowledge"_s, PageFixture::reply(200, alert(u"a-open2"_s, u"acknowledged"_s))});
        list.single(u"a-open"_s);
        list.run().retryFailed();
        QVERIFY(settle(list.run()));
        QTRY_VERIFY(!list.pending(u"a-open"_s));
        QCOMPARE(page.fixture.transport.sentTo(u"/a-open/acknowledge"_s).size(), 2);
        QCOMPARE(page.fixture.transport.sentTo(u"/a-open2/acknowledge"_s).size(), 2);
        QCOMPARE(outcomes(list.run()),
                 (QStringList{u"a-open=failed"_s, u"a-open2=done"_s, u"a-ack=skipped"_s}));
    }

    // A failed record handled meanwhile (by someone else, seen in the next
    // Workspace) is not sent again by the retry, which would fail after the
    // success: it is skipped with the reason its row gives now.
    void retrySkipsWhatWasHandledMeanwhile_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("handled");
        QTest::addColumn<QString>("nowStatus");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QStringList>("sentAgain");
        QTest::newRow("alert acknowledged")
            << u"acknowledge"_s << u"a-open"_s << u"acknowledged"_s
            << u"Übersprungen: nicht offen (Bestätigt)."_s << QStringList{u"a-open2"_s};
        QTest::newRow("action approved")
            << u"approve"_s << u"theirs"_s << u"queued"_s
            << u"Übersprungen: wartet nicht auf Freigabe (Eingeplant)."_s << QStringList{};
    }
    void retrySkipsWhatWasHandledMeanwhile()
    {
        QFETCH(QString, call);
        QFETCH(QString, handled);
        QFETCH(QString, nowStatus);
        QFETCH(QString, reason);
        QFETCH(QStringList, sentAgain);
        PageFixture page;
        QVERIFY(page.live(sample()));
        page.answers.append({u"/"_s + call, PageFixture::reply(500, {})});
        BulkListPage list(page.controller(), call);
        tickAll(list.selection());
        QVERIFY(list.runSelected());
        QVERIFY(settle(list.run()));
        QVERIFY(outcomes(list.run()).contains(handled + u"=failed"_s));

        Workspace next = sample();
        for (QJsonArray *records : {&next.alerts, &next.remoteActions})
            for (qsizetype i = 0; i < records->size(); ++i)
                if (Records::id(records->at(i).toObject()) == handled)
                    records->replace(i, answered(records->at(i).toObject(), nowStatus));
        page.put(next);
        page.answers.clear();
        for (const QString &id : sentAgain)
            page.answers.append(
                {u"/"_s + id + u"/"_s + call, PageFixture::reply(200, alert(id, u"acknowledged"_s))});
        const qsizetype sentBefore = page.fixture.transport.sent.size();
        list.run().retryFailed();
        QVERIFY(settle(list.run()));
        QVERIFY(outcomes(list.run()).contains(handled + u"=skipped"_s));
        QCOMPARE(textOf(list.run(), handled), reason);
        QStringList sent;
        for (const HttpRequest &request : page.fixture.transport.sent.mid(sentBefore))
            if (request.url.path().endsWith(u"/"_s + call))
                sent.append(request.url.path().section(u'/', -2, -2));
        QCOMPARE(sent, sentAgain);
        QVERIFY(!list.run().canRetry());
    }

    // The page closes while its run is under way: the calls go on, the
    // records stay busy for a page opened again, and the run's one toast
    // still says how it went.
    void aRunOutlivesItsPage_data()
    {
        QTest::addColumn<QString>("call");
        QTest::newRow("acknowledge alerts") << u"acknowledge"_s;
        QTest::newRow("approve actions") << u"approve"_s;
    }
    void aRunOutlivesItsPage()
    {
        QFETCH(QString, call);
        PageFixture page;
        QVERIFY(page.live(sample()));
        page.controller()->toasts()->setDuration(60000);
        page.answers.append({u"/"_s + call, PageFixture::reply(500, {})});
        auto list = std::make_unique<BulkListPage>(page.controller(), call);
        tickAll(list->selection());
        QVERIFY(list->runSelected());
        const QString busy = list->run().results().value(0).toMap().value(u"key"_s).toString();
        list.reset();

        BulkListPage again(page.controller(), call);
        QVERIFY(again.pending(busy));
        QTRY_VERIFY(page.controller()->toasts()->error().contains(u"fehlgeschlagen"_s));
        QTRY_VERIFY(!again.pending(busy));
    }

    // The run stays with the controller while its page is gone: the page
    // opened again, mid-run or after the end, shows its progress, then every
    // record's outcome, and retries the failures.
    void aPageOpenedAgainShowsItsRun_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<bool>("backMidRun");
        QTest::addColumn<QStringList>("failed");
        QTest::addColumn<int>("listed");
        const QStringList alerts{u"a-open"_s, u"a-open2"_s};
        const QStringList actions{u"theirs"_s};
        QTest::newRow("alerts, back after the end") << u"acknowledge"_s << false << alerts << 3;
        QTest::newRow("alerts, back mid-run") << u"acknowledge"_s << true << alerts << 3;
        QTest::newRow("actions, back after the end") << u"approve"_s << false << actions << 4;
        QTest::newRow("actions, back mid-run") << u"approve"_s << true << actions << 4;
    }
    void aPageOpenedAgainShowsItsRun()
    {
        QFETCH(QString, call);
        QFETCH(bool, backMidRun);
        QFETCH(QStringList, failed);
        QFETCH(int, listed);
        PageFixture page;
        QVERIFY(page.live(sample()));
        Toasts &toasts = *page.controller()->toasts();
        toasts.setDuration(60000);
        page.answers.append({u"/"_s + call, PageFixture::reply(500, {})});
        auto list = std::make_unique<BulkListPage>(page.controller(), call);
        tickAll(list->selection());
        QVERIFY(list->runSelected());
        list.reset();
        if (!backMidRun)
            QTRY_VERIFY(!toasts.error().isEmpty());

        BulkListPage again(page.controller(), call);
        QCOMPARE(again.run().running(), backMidRun);
        QCOMPARE(again.run().total(), int(failed.size()));
        if (backMidRun) {
            QCOMPARE(again.run().settled(), 0);
            QVERIFY(again.pending(failed.first()));
            QVERIFY(settle(again.run()));
        }
        QCOMPARE(again.run().results().size(), listed);
        QCOMPARE(again.run().failedCount(), int(failed.size()));
        QVERIFY(toasts.error().contains(u"%1 fehlgeschlagen"_s.arg(failed.size())));
        QTRY_VERIFY(!again.pending(failed.first()));

        page.answers.clear();
        for (const QString &id : failed) {
            const QJsonObject record = call == "acknowledge"_L1
                ? alert(id, u"acknowledged"_s)
                : answered(action(id, {}, u"u-2"_s), u"queued"_s);
            page.answers.append({u"/"_s + id + u"/"_s + call, PageFixture::reply(200, record)});
        }
        QVERIFY(again.run().canRetry());
        again.run().retryFailed();
        QVERIFY(settle(again.run()));
        QCOMPARE(outcomes(again.run()).filter(u"=done"_s).size(), failed.size());
        for (const QString &id : failed)
            QCOMPARE(page.fixture.transport.sentTo(u"/"_s + id + u"/"_s + call).size(), 2);
    }

    // A result list belongs to the session and organisation it ran in:
    // another organisation opened, or signed out and in again, no page shows
    // it, not even the one left open. A run still under way then goes on
    // unseen to its end, with its one toast.
    void noResultsOfAnotherOrganisation_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<bool>("signOut"); // else another organisation
        QTest::addColumn<bool>("underWay");
        QTest::newRow("alerts, other organisation, at rest") << u"acknowledge"_s << false << false;
        QTest::newRow("alerts, signed out and in, under way") << u"acknowledge"_s << true << true;
        QTest::newRow("actions, other organisation, under way") << u"cancel"_s << false << true;
        QTest::newRow("actions, signed out and in, at rest") << u"cancel"_s << true << false;
    }
    void noResultsOfAnotherOrganisation()
    {
        QFETCH(QString, call);
        QFETCH(bool, signOut);
        QFETCH(bool, underWay);
        PageFixture page;
        QVERIFY(page.live(sample()));
        Toasts &toasts = *page.controller()->toasts();
        toasts.setDuration(60000);
        page.answers.append({u"/"_s + call, PageFixture::reply(500, {})});
        BulkListPage left(page.controller(), call);
        tickAll(left.selection());
        // Answered only after the organisation has changed.
        if (underWay)
            page.fixture.transport.holds
                = [call](const HttpRequest &request) { return request.url.path().endsWith(u"/"_s + call); };
        QVERIFY(left.runSelected());
        if (!underWay)
            QVERIFY(settle(left.run()));
        QVERIFY(left.run().hasResults());
        const QPointer<BulkRun> old(&left.run());
        toasts.closeError();

        // The same records there, so that the old list would fit them.
        Workspace other = sample();
        if (signOut) {
            QVERIFY(awaitTask(page.controller()->session()->logout()).ok());
            QVERIFY(page.live(other));
        } else {
            other.organization.insert(u"id"_s, u"org-2"_s);
            page.put(other);
        }
        BulkListPage again(page.controller(), call);
        for (const BulkListPage *shown : {&left, &again}) {
            QVERIFY(!shown->run().running());
            QVERIFY(!shown->run().hasResults());
        }
        QCOMPARE(old && old->running(), underWay);
        page.fixture.transport.holds = nullptr;
        if (underWay) {
            QTRY_VERIFY(toasts.error().contains(u"fehlgeschlagen"_s));
            QTRY_VERIFY(!old);
            QVERIFY(!again.run().hasResults());
        }
    }

    // How a run over the ticked devices ends: a lost answer is counted
    // apart from the failures (it may have been carried out), and the red
    // toast still asks the operator to check; only known failures are offered
    // again. The form's entries are kept until every device has its action,
    // so nothing entered is lost when some fail.
    void outcomesOfADeviceRun_data()
    {
        QTest::addColumn<QStringList>("failing");
        QTest::addColumn<QStringList>("lost");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<bool>("red");
        QTest::addColumn<bool>("canRetry");
        QTest::newRow("all done") << QStringList{} << QStringList{} << u"3 Geräte: 3 erledigt"_s << false
                                  << false;
        QTest::newRow("one failed") << QStringList{u"d-2"_s} << QStringList{}
                                    << u"3 Geräte: 2 erledigt, 1 fehlgeschlagen"_s << true << true;
        QTest::newRow("answers lost") << QStringList{} << QStringList{u"d-1"_s, u"d-3"_s}
                                      << u"3 Geräte: 1 erledigt, 2 Ausgang unbekannt"_s << true << false;
        QTest::newRow("failed and lost")
            << QStringList{u"d-1"_s} << QStringList{u"d-3"_s}
            << u"3 Geräte: 1 erledigt, 1 fehlgeschlagen, 1 Ausgang unbekannt"_s << true << true;
    }
    void outcomesOfADeviceRun()
    {
        QFETCH(QStringList, failing);
        QFETCH(QStringList, lost);
        QFETCH(QString, summary);
        QFETCH(bool, red);
        QFETCH(bool, canRetry);
        PageFixture page;
        QVERIFY(page.live(sample()));
        page.controller()->toasts()->setDuration(60000);
        for (const QString &id : failing)
            page.answers.append({u"/devices/"_s + id + u"/"_s, PageFixture::reply(500, {})});
        page.answers.append(
            {u"/remote-actions"_s,
             PageFixture::reply(201,
                                PageFixture::record({{u"id"_s, u"new"_s}, {u"status"_s, u"queued"_s}}))});
        page.fixture.transport.fail = [lost](const HttpRequest &request) {
            for (const QString &id : lost) {
                if (request.url.path().contains(u"/devices/"_s + id + u"/"_s))
                    return std::optional(Failure::unknownOutcome());
            }
            return std::optional<Failure>();
        };
        DevicesPage devices(page.controller());
        DeviceBulkRequest &bulk = devices.bulk;
        tickAll(*bulk.selection());
        bulk.form()->setReason(u"Wartungsfenster"_s);
        QVERIFY(bulk.submit());
        QCOMPARE(bulk.form()->reason(), u"Wartungsfenster"_s);
        QVERIFY(settle(*bulk.run()));
        QCOMPARE(bulk.run()->summary(), summary);
        QCOMPARE(bulk.run()->failedCount(), int(failing.size()));
        QCOMPARE(bulk.run()->unknownCount(), int(lost.size()));
        QCOMPARE(bulk.run()->needsCheck(), red);
        QCOMPARE(bulk.run()->canRetry(), canRetry);
        Toasts &toasts = *page.controller()->toasts();
        QCOMPARE(red ? toasts.error() : toasts.message(), summary + u"."_s);
        QCOMPARE(red ? toasts.message() : toasts.error(), QString());
        QCOMPARE(bulk.form()->reason(), red ? u"Wartungsfenster"_s : QString());

        // A retry that leaves every device with its action clears them.
        if (canRetry && lost.isEmpty()) {
            page.answers.removeFirst();
            bulk.run()->retryFailed();
            QVERIFY(settle(*bulk.run()));
            QVERIFY(bulk.run()->allSucceeded());
            QCOMPARE(bulk.form()->reason(), QString());
        }
    }

    // The same dialog rules for several devices; a process id only for one.
    void processIdNeedsOneDevice()
    {
        PageFixture page;
        page.put(sample());
        DevicesPage devices(page.controller());
        DeviceBulkRequest &bulk = devices.bulk;
        bulk.selection()->toggle(u"d-1"_s);
        bulk.selection()->toggle(u"d-2"_s);
        ActionRequestForm &form = *bulk.form();
        form.setTypeIndex(3); // process.terminate
        QCOMPARE(form.actionType(), u"process.terminate"_s);
        form.setProcessId(u"4711"_s);
        form.setReason(u"Hängt fest"_s);
        form.setConfirmed(true);
        QVERIFY(!form.canSubmit());
        QVERIFY(!form.deviceCountHint().isEmpty());
        QVERIFY(!bulk.submit());
        bulk.selection()->toggle(u"d-2"_s);
        QVERIFY(form.canSubmit());
        QCOMPARE(bulk.requestFor(u"d-1"_s).value(u"confirmation"_s).toString(), u"CONFIRM"_s);
    }

    // In the demo every device gets its own action record, each waiting for
    // its own approval when the risk needs it.
    void demoCreatesOneRecordPerDevice()
    {
        PageFixture page;
        page.put(sample(5));
        const qsizetype before = page.store()->current()->remoteActions.size();
        DevicesPage devices(page.controller());
        DeviceBulkRequest &bulk = devices.bulk;
        tickAll(*bulk.selection());
        bulk.form()->setTypeIndex(4); // agent.restart
        bulk.form()->setReason(u"Neues Zertifikat"_s);
        bulk.form()->setConfirmed(true);
        QVERIFY(bulk.submit());
        QVERIFY(settle(*bulk.run()));
        const QJsonArray actions = page.store()->current()->remoteActions;
        QCOMPARE(actions.size(), before + 5);
        QSet<QString> targets;
        for (qsizetype i = 0; i < 5; ++i) {
            targets.insert(Records::str(actions.at(i).toObject(), "device_id"_L1));
            QCOMPARE(Records::str(actions.at(i).toObject(), "status"_L1), u"pending_approval"_s);
        }
        QCOMPARE(targets.size(), 5);
        QCOMPARE(outcomes(*bulk.run()).filter(u"=approval"_s).size(), 5);
        QCOMPARE(page.controller()->toasts()->message(), u"5 Geräte: 5 warten auf Freigabe."_s);
        // Every device has its action: the entries go as after a single request.
        QCOMPARE(bulk.form()->reason(), QString());
    }

    // The CSV of a list limited to the ticked rows.
    void csvOfTheSelection()
    {
        PageFixture page;
        page.put(sample());
        AlertsViewModel alerts;
        alerts.setController(page.controller());
        alerts.selection()->toggle(u"a-open2"_s);
        const CsvTable table = alerts.selectedCsvTable();
        QCOMPARE(table.rows.size(), 1);
        QCOMPARE(table.header, alerts.csvTable().header);
        QCOMPARE(table.rows.first(), alerts.csvTable().rows.at(2));
        DevicesPage devices(page.controller());
        DeviceBulkRequest &bulk = devices.bulk;
        bulk.selection()->toggle(u"d-3"_s);
        QCOMPARE(bulk.selectedCsvTable().rows.size(), 1);
        QCOMPARE(bulk.selectedCsvTable().rows.first().first(), u"host-d-3"_s);
    }
};

QTEST_GUILESS_MAIN(TestBulkActions)
#include "tst_bulkactions.moc"
