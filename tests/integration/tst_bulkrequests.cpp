// test-links: tessivo_host
// Bulk actions against the reference service over the real transport: one
// low-risk action for 50 ticked devices makes 50 requests, each sent once,
// and 50 records; with faults on some devices the result list names
// exactly those, and the retry sends only those whose outcome is known;
// a second user approves a bulk request's actions in bulk; a record a run is
// sending is sent by nothing else until its answer is in.
#include "BulkListPage.h"
#include "LiveController.h"
#include "ReferenceService.h"
#include "app/core/Toasts.h"
#include "app/pages/actions/ActionsViewModel.h"
#include "app/pages/devices/DeviceBulkRequest.h"
#include "app/pages/devices/DevicesViewModel.h"
#include "service/Records.h"

#include <QRegularExpression>
#include <QTest>

using namespace ReferenceAccounts;
using namespace Qt::StringLiterals;

namespace {

constexpr int Devices = 50;

// The devices page's selection and bulk request with the list marking its rows.
struct DevicesPage {
    DeviceBulkRequest bulk;
    DevicesViewModel list;
    explicit DevicesPage(RootController &controller)
    {
        bulk.setController(&controller);
        list.setController(&controller);
        list.setSelection(bulk.selection());
    }
};

bool settle(const BulkRun &run)
{
    return QTest::qWaitFor([&run] { return !run.running(); }, 60000);
}

// How often each device's request for an action reached the service.
QHash<QString, int> postsPerDevice(ReferenceService &service)
{
    static const QRegularExpression path(u"/devices/([^/]+)/remote-actions$"_s);
    QHash<QString, int> counts;
    for (const LoggedRequest &logged : service.requests(u"POST"_s, u"/remote-actions"_s)) {
        const QRegularExpressionMatch match = path.match(logged.path);
        if (match.hasMatch())
            ++counts[match.captured(1)];
    }
    return counts;
}

QSet<QString> withOutcome(const BulkRun &run, const QString &outcome)
{
    QSet<QString> keys;
    for (const QVariant &entry : run.results()) {
        if (entry.toMap().value(u"outcome"_s) == outcome)
            keys.insert(entry.toMap().value(u"key"_s).toString());
    }
    return keys;
}

QJsonObject faultOn(const QString &deviceId, const QJsonObject &kind)
{
    QJsonObject rule = kind;
    rule.insert(u"method"_s, u"POST"_s);
    rule.insert(u"path"_s, u"/devices/"_s + deviceId + u"/remote-actions$"_s);
    return rule;
}

} // namespace

class TestBulkRequests : public QObject
{
    Q_OBJECT
private slots:
    void fiftyDevicesOneActionEach()
    {
        ReferenceService service({u"--quiet"_s, u"--devices"_s, QString::number(Devices)});
        QVERIFY2(service.isReady(), qPrintable(service.errorString()));
        LiveController console(service.baseUrl());
        console.c().toasts()->setDuration(60000);
        QVERIFY(console.signIn(ownerEmail, ownerPassword).ok());
        const qsizetype before = console.ws().remoteActions.size();
        DevicesPage page(console.c());
        page.bulk.selection()->toggleAllShown();
        QCOMPARE(page.bulk.selection()->count(), Devices);
        page.bulk.form()->setReason(u"Diagnose für alle"_s);
        service.resetLog();
        QVERIFY(page.bulk.submit());
        QVERIFY(settle(*page.bulk.run()));

        const QHash<QString, int> posts = postsPerDevice(service);
        QCOMPARE(posts.size(), Devices);
        for (auto it = posts.cbegin(); it != posts.cend(); ++it)
            QVERIFY2(it.value() == 1, qPrintable(it.key()));
        QCOMPARE(withOutcome(*page.bulk.run(), u"done"_s).size(), Devices);
        const QJsonArray actions = console.ws().remoteActions;
        QCOMPARE(actions.size(), before + Devices);
        QSet<QString> ids;
        QSet<QString> devices;
        for (qsizetype i = 0; i < Devices; ++i) {
            const QJsonObject action = actions.at(i).toObject();
            ids.insert(Records::id(action));
            devices.insert(Records::str(action, "device_id"_L1));
            QCOMPARE(Records::str(action, "status"_L1), u"queued"_s);
        }
        QCOMPARE(ids.size(), Devices);
        QCOMPARE(devices.size(), Devices);
        QCOMPARE(console.c().toasts()->message(), u"50 Geräte: 50 erledigt."_s);
        QCOMPARE(console.c().toasts()->error(), QString());
    }

    // Answers that fail on three devices and one that is lost after the
    // service acted: the list names exactly those; the retry sends the three
    // again and never the one that may have happened.
    void faultsOnSomeDevices()
    {
        ReferenceService service({u"--quiet"_s, u"--devices"_s, QString::number(Devices)});
        QVERIFY2(service.isReady(), qPrintable(service.errorString()));
        LiveController console(service.baseUrl());
        console.c().toasts()->setDuration(60000);
        QVERIFY(console.signIn(ownerEmail, ownerPassword).ok());
        const QJsonArray devices = console.ws().devices;
        QCOMPARE(devices.size(), Devices);
        const QSet<QString> failing{Records::id(devices.at(3).toObject()),
                                    Records::id(devices.at(17).toObject()),
                                    Records::id(devices.at(41).toObject())};
        const QString lost = Records::id(devices.at(29).toObject());
        const QJsonObject status{
            {u"kind"_s, u"status"_s},
            {u"status"_s, 500},
            {u"body"_s, u"{\"error\":{\"message\":\"Der Dienst ist gerade gestört.\"}}"_s},
            {u"content_type"_s, u"application/json"_s}};
        QJsonArray rules;
        for (const QString &id : failing)
            rules.append(faultOn(id, status));
        rules.append(faultOn(lost, {{u"kind"_s, u"close_after"_s}}));
        QVERIFY(service.setFaults({{u"rules"_s, rules}}));

        DevicesPage page(console.c());
        page.bulk.selection()->toggleAllShown();
        page.bulk.form()->setReason(u"Konfiguration neu laden"_s);
        page.bulk.form()->setTypeIndex(1); // configuration.refresh
        service.resetLog();
        QVERIFY(page.bulk.submit());
        QVERIFY(settle(*page.bulk.run()));

        const BulkRun &run = *page.bulk.run();
        QCOMPARE(withOutcome(run, u"failed"_s), failing);
        QCOMPARE(withOutcome(run, u"unknown"_s), QSet<QString>{lost});
        QCOMPARE(withOutcome(run, u"done"_s).size(), Devices - 4);
        for (const QVariant &entry : run.results()) {
            if (entry.toMap().value(u"outcome"_s) == "failed"_L1)
                QCOMPARE(entry.toMap().value(u"text"_s).toString(), u"Der Dienst ist gerade gestört."_s);
        }
        QCOMPARE(postsPerDevice(service).size(), Devices);
        // The lost answer apart: that action may well have been made.
        QVERIFY(console.c().toasts()->error().contains(u"3 fehlgeschlagen, 1 Ausgang unbekannt"_s));
        QCOMPARE(console.c().toasts()->message(), QString());
        // The lost answer's list was read again: the action it made is listed.
        QVERIFY(!service.requests(u"GET"_s, u"/remote-actions"_s).isEmpty());
        QVERIFY(!firstWhere(console.ws().remoteActions, "device_id", lost).isEmpty());

        service.clearFaults();
        service.resetLog();
        QVERIFY(run.canRetry());
        page.bulk.run()->retryFailed();
        QVERIFY(settle(run));
        const QHash<QString, int> retried = postsPerDevice(service);
        QCOMPARE(QSet<QString>(retried.keyBegin(), retried.keyEnd()), failing);
        for (int sent : retried)
            QCOMPARE(sent, 1);
        QCOMPARE(withOutcome(run, u"done"_s).size(), Devices - 1);
        QVERIFY(!run.canRetry());
    }

    // Ben asks for a risky action on three devices in bulk; each waits for
    // its own approval. Anna approves the ticked ones in bulk: Ben's, and
    // not her own seeded request.
    void bulkApprovalAsSecondUser()
    {
        ReferenceService service({u"--quiet"_s});
        QVERIFY2(service.isReady(), qPrintable(service.errorString()));
        QSet<QString> requested;
        {
            LiveController ben(service.baseUrl());
            QVERIFY(ben.signIn(operatorEmail, operatorPassword).ok());
            DevicesPage page(ben.c());
            for (int i = 0; i < 3; ++i)
                page.bulk.selection()->toggle(Records::id(ben.ws().devices.at(i).toObject()));
            ActionRequestForm &form = *page.bulk.form();
            form.setTypeIndex(4); // agent.restart
            form.setReason(u"Neues Zertifikat"_s);
            form.setConfirmed(true);
            QVERIFY(page.bulk.submit());
            QVERIFY(settle(*page.bulk.run()));
            QCOMPARE(withOutcome(*page.bulk.run(), u"approval"_s).size(), 3);
            for (qsizetype i = 0; i < 3; ++i) {
                const QJsonObject action = ben.ws().remoteActions.at(i).toObject();
                QCOMPARE(Records::str(action, "status"_L1), u"pending_approval"_s);
                requested.insert(Records::id(action));
            }
        }
        LiveController anna(service.baseUrl());
        anna.c().toasts()->setDuration(60000);
        QVERIFY(anna.signIn(ownerEmail, ownerPassword).ok());
        ActionsViewModel actions;
        actions.setController(&anna.c());
        actions.setFilter(ActionCatalogue::Filter::Approval);
        actions.selection()->toggleAllShown();
        const int ticked = actions.selection()->count();
        QVERIFY(ticked >= 5); // Ben's three, Ben's seeded one, Anna's own
        service.resetLog();
        QVERIFY(actions.approveSelected());
        QVERIFY(settle(*actions.bulk()));
        const QSet<QString> approved = withOutcome(*actions.bulk(), u"done"_s);
        QVERIFY(approved.contains(requested));
        const QSet<QString> skipped = withOutcome(*actions.bulk(), u"skipped"_s);
        QCOMPARE(approved.size() + skipped.size(), ticked);
        QVERIFY(!skipped.isEmpty());
        const QString annaId = Records::id(anna.ws().user);
        for (const QString &id : skipped)
            QCOMPARE(Records::str(firstWhere(anna.ws().remoteActions, "id", id), "requested_by_user_id"_L1),
                     annaId);
        QCOMPARE(service.requests(u"POST"_s, u"/approve"_s).size(), approved.size());
        for (const QString &id : requested)
            QCOMPARE(Records::str(firstWhere(anna.ws().remoteActions, "id", id), "status"_L1), u"queued"_s);
        // The approved rows left the "Freigaben" list, and their ticks with them.
        QCOMPARE(actions.selection()->count(), int(skipped.size()));
    }

    // The answers are held back at the service, so the run's calls are
    // under way when the operator clicks a row's own button, also on the
    // page opened afresh, which shows the same run and starts no second one:
    // none of these sends. Were any sent, the
    // service would have handled the record already and answer the later
    // call with a conflict, a failure after the success.
    void recordsUnderWayAreSentOnce_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("path");
        QTest::newRow("acknowledge alerts") << u"acknowledge"_s << u"/acknowledge$"_s;
        QTest::newRow("approve actions") << u"approve"_s << u"/approve$"_s;
        QTest::newRow("cancel actions") << u"cancel"_s << u"/cancel$"_s;
    }
    void recordsUnderWayAreSentOnce()
    {
        QFETCH(QString, call);
        QFETCH(QString, path);
        ReferenceService service({u"--quiet"_s});
        QVERIFY2(service.isReady(), qPrintable(service.errorString()));
        LiveController console(service.baseUrl());
        console.c().toasts()->setDuration(60000);
        QVERIFY(console.signIn(ownerEmail, ownerPassword).ok());
        QVERIFY(service.setFaults(FaultRules::delayed(path, 1500, u"POST"_s)));
        service.resetLog();

        BulkListPage list(&console.c(), call);
        list.selection().toggleAllShown();
        QVERIFY(list.runSelected());
        QStringList sending;
        for (const QVariant &entry : list.run().results()) {
            if (entry.toMap().value(u"outcome"_s).toString().isEmpty())
                sending.append(entry.toMap().value(u"key"_s).toString());
        }
        QVERIFY(!sending.isEmpty());
        for (const QString &key : sending)
            QVERIFY2(list.pending(key), qPrintable(key));
        list.single(sending.first());
        BulkListPage again(&console.c(), call);
        QVERIFY(again.pending(sending.first()));
        QCOMPARE(&again.run(), &list.run());
        again.selection().toggleAllShown();
        QVERIFY(!again.runSelected());
        again.single(sending.last());

        QVERIFY(settle(list.run()));
        QCOMPARE(withOutcome(list.run(), u"done"_s), QSet<QString>(sending.cbegin(), sending.cend()));
        const QList<LoggedRequest> posts = service.requests(u"POST"_s, u"/"_s + call);
        QCOMPARE(posts.size(), sending.size());
        for (const QString &key : sending) {
            int sent = 0;
            for (const LoggedRequest &logged : posts)
                sent += logged.path.endsWith(u"/"_s + key + u"/"_s + call);
            QVERIFY2(sent == 1, qPrintable(key));
        }
        QTRY_VERIFY(!list.pending(sending.first()));
        QCOMPARE(console.c().toasts()->error(), QString());
    }
};

QTEST_GUILESS_MAIN(TestBulkRequests)
#include "tst_bulkrequests.moc"
