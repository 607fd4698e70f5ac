// test-links: tessivo_app
#include "PageFixture.h"
#include "app/core/AlertFilter.h"
#include "app/core/RootController.h"
#include "app/core/Toasts.h"
#include "app/pages/alerts/AlertsViewModel.h"
#include "monitoring/AlertMerge.h"
#include "monitoring/Formatters.h"

#include <QTest>

using namespace Qt::StringLiterals;
using StateFilter = AlertRules::StateFilter;

namespace {

// Builds one alert record in the service's field names. Metric, values and trigger time are the
// same for each record, so rows can differ only in id, severity, status and device. The text and
// CSV checks below depend on these constants: 8460 and 300 become "8.460 · Schwelle 300".
QJsonObject alert(const QString &id, const QString &severity, const QString &status,
                  const QString &device = u"d-1"_s)
{
    return PageFixture::record({{u"id"_s, id},
                                {u"device_id"_s, device},
                                {u"metric_key"_s, u"cpu.usage_percent"_s},
                                {u"severity"_s, severity},
                                {u"status"_s, status},
                                {u"observed_value"_s, 8460},
                                {u"threshold_value"_s, 300},
                                {u"last_triggered_at"_s, u"2026-01-05T09:05:09.000Z"_s}});
}

// The platform is fixed, so an empty platform in a row can only mean that its device was not
// found.
QJsonObject device(const QString &id, const QString &name)
{
    return PageFixture::record({{u"id"_s, id}, {u"name"_s, name}, {u"platform"_s, u"linux"_s}});
}

// Every state and severity once, and a suppressed warning.
Workspace sample()
{
    // Starts from the fixture's base workspace and replaces only the devices and alerts.
    Workspace workspace = PageFixture::base();
    workspace.devices = {device(u"d-1"_s, u"web-01"_s), device(u"d-2"_s, u"db-01"_s)};
    // The order matters: the expected lists below name the ids in exactly this sequence.
    // "info-done" points to "d-gone", which is in no device record, so its row has to fall back to
    // a placeholder name.
    workspace.alerts = {alert(u"crit-open"_s, u"critical"_s, u"open"_s),
                        alert(u"crit-ack"_s, u"critical"_s, u"acknowledged"_s, u"d-2"_s),
                        alert(u"warn-ack"_s, u"warning"_s, u"acknowledged"_s),
                        alert(u"warn-muted"_s, u"warning"_s, u"suppressed"_s),
                        alert(u"warn-done"_s, u"warning"_s, u"resolved"_s),
                        alert(u"info-done"_s, u"info"_s, u"resolved"_s, u"d-gone"_s),
                        alert(u"info-open"_s, u"info"_s, u"open"_s, u"d-2"_s)};
    return workspace;
}

// Reads the ids in row order, so a comparison with a list checks which rows are shown and their
// order at once.
QStringList ids(const AlertsViewModel &model)
{
    QStringList result;
    for (const QVariantMap &row : model.rows()->rows())
        result.append(row.value(u"id"_s).toString());
    return result;
}

} // namespace

// Drives the alerts page's view model against a real controller and store held by PageFixture.
// Each page test puts a workspace, connects a model with setController() and then reads rows,
// counts, detail or export. Later changes go in through the page or the model, and the model has
// to follow without being connected again. The last test needs no page, as it checks only the
// merge of a polled list.
class TestAlertsViewModel : public QObject
{
    Q_OBJECT
private slots:
    // Reads the counts once under the default filter and the critical one again after narrowing to
    // resolved alerts.
    void countsIgnoreTheFilter()
    {
        PageFixture page;
        page.put(sample());
        AlertsViewModel model;
        model.setController(page.controller());
        // Acknowledged critical not "Kritisch"; acknowledged and suppressed warnings are warnings.
        QCOMPARE(model.criticalCount(), 1);
        QCOMPARE(model.warningCount(), 2);
        // The four counts are 1 + 2 + 2 + 2 = 7, the length of the sample list.
        QCOMPARE(model.infoCount(), 2);
        QCOMPARE(model.resolvedCount(), 2);
        model.setStateFilter(StateFilter::Resolved);
        // The Resolved filter hides "crit-open", yet it is still counted, because the counts come
        // from the whole workspace and not from the rows shown.
        QCOMPARE(model.criticalCount(), 1);
    }

    // Active lists four of the seven alerts and Resolved two. The seventh, the suppressed
    // "warn-muted", appears under All only, and Acknowledged is a subset of Active.
    void stateFilters_data()
    {
        QTest::addColumn<StateFilter>("filter");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("Aktiv (default)")
            << StateFilter::Active
            << QStringList{u"crit-open"_s, u"crit-ack"_s, u"warn-ack"_s, u"info-open"_s};
        QTest::newRow("Bestätigt") << StateFilter::Acknowledged << QStringList{u"crit-ack"_s, u"warn-ack"_s};
        QTest::newRow("Gelöst") << StateFilter::Resolved << QStringList{u"warn-done"_s, u"info-done"_s};
        QTest::newRow("Alle") << StateFilter::All
                              << QStringList{u"crit-open"_s, u"crit-ack"_s,  u"warn-ack"_s, u"warn-muted"_s,
                                             u"warn-done"_s, u"info-done"_s, u"info-open"_s};
    }
    void stateFilters()
    {
        QFETCH(StateFilter, filter);
        QFETCH(QStringList, listed);
        PageFixture page;
        page.put(sample());
        AlertsViewModel model;
        model.setController(page.controller());
        // Checked before the filter is set: the first data row sets Active itself and would
        // otherwise hide a wrong default.
        QCOMPARE(model.stateFilter(), StateFilter::Active);
        model.setStateFilter(filter);
        QCOMPARE(ids(model), listed);
        // "Bestätigen" only on open alerts, whatever the filter.
        for (const QVariantMap &row : model.rows()->rows())
            QCOMPARE(row.value(u"canAcknowledge"_s).toBool(), row.value(u"status"_s) == u"open"_s);
        // A number from a view that names no filter changes nothing.
        model.setProperty("stateFilter", 42);
        // setProperty() reaches the property by name, so a bare int can arrive where a C++ call to
        // setStateFilter() takes only the enum. Both the stored choice and the rows must stay as
        // they were.
        QCOMPARE(model.stateFilter(), filter);
        QCOMPARE(ids(model), listed);
    }

    void rowTexts()
    {
        PageFixture page;
        page.put(sample());
        AlertsViewModel model;
        model.setController(page.controller());
        // The default filter would hide "warn-muted" and "info-done", whose texts are checked
        // further down.
        model.setStateFilter(StateFilter::All);
        const QVariantMap open = model.rows()->row(u"crit-open"_s);
        // German number format: the point groups thousands, so 8460 reads "8.460" while 300 stays
        // as it is.
        QCOMPARE(open.value(u"valueLine"_s).toString(), u"8.460 · Schwelle 300"_s);
        QCOMPARE(open.value(u"title"_s).toString(), u"CPU-Auslastung kritisch"_s);
        QCOMPARE(open.value(u"severityLabel"_s).toString(), u"Kritisch"_s);
        QCOMPARE(open.value(u"statusLabel"_s).toString(), u"Offen"_s);
        QCOMPARE(open.value(u"deviceName"_s).toString(), u"web-01"_s);
        // Read by a screen reader in the order the row shows it.
        QCOMPARE(open.value(u"accessibleTarget"_s).toString(), u"CPU-Auslastung kritisch, web-01"_s);
        // The relative time is taken from the row itself, so the check covers its place in the
        // sentence and not its wording, which changes with the clock. The status is in lower case
        // here, unlike in statusLabel.
        QCOMPARE(open.value(u"accessibleSummary"_s).toString(),
                 u"CPU-Auslastung kritisch, web-01, 8.460 · Schwelle 300, "_s
                     + open.value(u"lastText"_s).toString() + u", offen"_s);
        QCOMPARE(model.rows()->row(u"warn-ack"_s).value(u"statusLabel"_s).toString(), u"Bestätigt"_s);
        QCOMPARE(model.rows()->row(u"warn-muted"_s).value(u"statusLabel"_s).toString(), u"Unterdrückt"_s);
        // The device "d-gone" does not exist: the name falls back to "Unbekannt", while the
        // platform stays empty.
        const QVariantMap orphan = model.rows()->row(u"info-done"_s);
        QCOMPARE(orphan.value(u"severityLabel"_s).toString(), u"Hinweis"_s);
        QCOMPARE(orphan.value(u"deviceName"_s).toString(), u"Unbekannt"_s);
        QCOMPARE(orphan.value(u"platform"_s).toString(), QString());
    }

    void narrowingOutlivesMergeAndPage()
    {
        PageFixture page;
        page.put(sample());
        // Held by pointer so that the page can be closed and opened again below while the
        // controller lives on.
        auto model = std::make_unique<AlertsViewModel>();
        model->setController(page.controller());
        model->setSeverityIndex(2); // Warnung
        // Index 1 is the first device of the workspace, so the list of choices has one entry
        // before the devices.
        model->setDeviceIndex(1); // web-01
        model->setStateFilter(StateFilter::All);
        // Both choices apply together with the state filter: all three warnings belong to web-01,
        // and All lets the suppressed and the resolved one through.
        QCOMPARE(ids(*model), (QStringList{u"warn-ack"_s, u"warn-muted"_s, u"warn-done"_s}));

        // The watcher replaces the list: the choice stays, the rows follow.
        page.change([](Workspace &w) {
            // "warn-ack" keeps its id but is now resolved, and "crit-new" is there to be dropped
            // by the severity choice.
            w.alerts = {alert(u"warn-new"_s, u"warning"_s, u"open"_s),
                        alert(u"warn-ack"_s, u"warning"_s, u"resolved"_s),
                        alert(u"crit-new"_s, u"critical"_s, u"open"_s)};
        });
        QCOMPARE(model->stateFilter(), StateFilter::All);
        QCOMPARE(ids(*model), (QStringList{u"warn-new"_s, u"warn-ack"_s}));
        QCOMPARE(model->rows()->row(u"warn-ack"_s).value(u"statusLabel"_s).toString(), u"Gelöst"_s);

        // The page opened again: the state filter starts over, the narrowing does not.
        model = std::make_unique<AlertsViewModel>();
        model->setController(page.controller());
        // The new model was given nothing but the controller, so the severity and device choices
        // must come from the filter the controller keeps. The state filter belongs to the model
        // and is back at its default.
        QCOMPARE(model->stateFilter(), StateFilter::Active);
        QCOMPARE(model->severityIndex(), 2);
        QCOMPARE(model->deviceIndex(), 1);
        QVERIFY(model->narrowed());
        // "warn-ack" was resolved by the change above, so the Active filter leaves only
        // "warn-new".
        QCOMPARE(ids(*model), QStringList{u"warn-new"_s});

        // Another organisation's devices are not this one's: the device choice goes.
        Workspace other = sample();
        // The other workspace also has a device "d-1", so a mere check that the chosen device
        // still exists would keep the choice. The organisation's id has to decide.
        other.organization = PageFixture::record({{u"id"_s, u"org-2"_s}});
        page.put(other);
        QCOMPARE(page.controller()->alertFilter()->deviceId(), QString());
        // A severity means the same in each organisation, so this half of the narrowing stays.
        QCOMPARE(page.controller()->alertFilter()->severity(), u"warning"_s);
    }

    // The export holds exactly the rows the table shows, in their order,
    // with the trigger time written out instead of "Vor 5 Min.".
    void csvHoldsTheRowsShown()
    {
        PageFixture page;
        page.put(sample());
        AlertsViewModel model;
        model.setController(page.controller());
        model.setStateFilter(StateFilter::All);
        model.setSeverityIndex(2); // Warnung
        model.setDeviceIndex(1); // web-01
        // The table is a snapshot of the rows at the moment of the call, so the filters have to be
        // set first.
        const CsvTable table = model.csvTable();
        QCOMPARE(table.fileName, u"ereignisse.csv"_s);
        QCOMPARE(table.header,
                 (QStringList{u"Priorität"_s, u"Ereignis"_s, u"Messwert"_s, u"Gerät"_s, u"Status"_s,
                              u"Zuletzt ausgelöst"_s}));
        QCOMPARE(table.rows.size(), model.rows()->rowCount());
        // The expected time goes through the same formatter as the export, so the test does not
        // depend on the machine's time zone.
        const QString at = Formatters::formatDateTime(u"2026-01-05T09:05:09.000Z"_s);
        // The first row is "warn-ack", the first web-01 warning in workspace order.
        QCOMPARE(table.rows.at(0),
                 (QStringList{u"Warnung"_s, u"CPU-Auslastung kritisch"_s, u"8.460 · Schwelle 300"_s,
                              u"web-01"_s, u"Bestätigt"_s, at}));
        QStringList statuses;
        // Column 4, counted from zero, is "Status". It tells the three rows apart, as their other
        // cells are alike.
        for (const QStringList &row : table.rows)
            statuses.append(row.at(4));
        QCOMPARE(statuses, (QStringList{u"Bestätigt"_s, u"Unterdrückt"_s, u"Gelöst"_s}));

        // Nothing shown: only the head row.
        model.setStateFilter(StateFilter::Acknowledged);
        model.setSeverityIndex(3); // Hinweis
        // The sample has two info alerts, one resolved and one open, so no row can be both info
        // and acknowledged.
        QCOMPARE(model.rows()->rowCount(), 0);
        QVERIFY(model.csvTable().rows.isEmpty());
    }

    // The detail is picked once by id and looked up again in each new workspace; setDetailId() is
    // not called a second time.
    void detailFollowsTheNewestWorkspace()
    {
        PageFixture page;
        page.put(sample());
        AlertsViewModel model;
        model.setController(page.controller());
        model.setDetailId(u"crit-open"_s);
        QCOMPARE(model.detail().value(u"statusLabel"_s).toString(), u"Offen"_s);
        // An alert without a note shows a dash instead of an empty text.
        QCOMPARE(model.detail().value(u"acknowledgmentNote"_s).toString(), u"—"_s);
        page.change([](Workspace &w) {
            // Same id, new status and a note: the detail has to take over both, and the button to
            // acknowledge has to go.
            QJsonObject acknowledged = alert(u"crit-open"_s, u"critical"_s, u"acknowledged"_s);
            acknowledged.insert(u"acknowledgment_note"_s, u"Wird geprüft"_s);
            w.alerts = {acknowledged};
        });
        QCOMPARE(model.detail().value(u"statusLabel"_s).toString(), u"Bestätigt"_s);
        QCOMPARE(model.detail().value(u"acknowledgmentNote"_s).toString(), u"Wird geprüft"_s);
        QCOMPARE(model.detail().value(u"canAcknowledge"_s).toBool(), false);
    }

    void acknowledgeLocksTheRowUntilItSettles()
    {
        PageFixture page;
        page.put(sample());
        AlertsViewModel model;
        model.setController(page.controller());
        // Taken before the call, so the check below measures the drop by one and does not depend
        // on how many alerts the sample counts as open.
        const int badge = page.store()->openAlertCount();
        (void)model.acknowledge(u"crit-open"_s);
        // The acknowledgement finishes on a later turn of the event loop, so the macro keeps the
        // loop running until the row changes.
        QTRY_COMPARE(model.rows()->row(u"crit-open"_s).value(u"statusLabel"_s).toString(), u"Bestätigt"_s);
        // Once the new status shows, the lock must be gone too; a row left pending would stay
        // blocked.
        QCOMPARE(model.rows()->row(u"crit-open"_s).value(u"pending"_s).toBool(), false);
        QCOMPARE(page.store()->openAlertCount(), badge - 1);
        // Falls from 1 to 0, as an acknowledged critical alert no longer counts as "Kritisch".
        QCOMPARE(model.criticalCount(), 0);
        QCOMPARE(page.controller()->toasts()->message(), u"Ereignis wurde bestätigt."_s);
    }

    // Should the service list two alerts under one id, each row stays its
    // own: acknowledging one (from its row or its detail) leaves the other
    // as it was, on the page and through the next poll.
    void duplicateIdsStayApart_data()
    {
        // Picks where the key comes from: the row itself, or the detail opened for that row. Both
        // must lead to the second twin.
        QTest::addColumn<bool>("fromDetail");
        QTest::newRow("row button") << false;
        QTest::newRow("detail dialog") << true;
    }
    void duplicateIdsStayApart()
    {
        QFETCH(bool, fromDetail);
        PageFixture page;
        Workspace workspace = sample();
        // The twins share only the id. Severity and device differ, so a mix-up shows in the checks
        // below.
        const QJsonArray twins{alert(u"dup"_s, u"critical"_s, u"open"_s, u"d-1"_s),
                               alert(u"dup"_s, u"warning"_s, u"open"_s, u"d-2"_s)};
        workspace.alerts = twins;
        page.put(workspace);
        AlertsViewModel model;
        model.setController(page.controller());
        QCOMPARE(model.rows()->rowCount(), 2);
        // The id cannot tell the twins apart; rowKey can, and detail and acknowledgement are both
        // addressed by it.
        const QString second = model.rows()->value(1, u"rowKey"_s).toString();
        QVERIFY(second != model.rows()->value(0, u"rowKey"_s).toString());
        model.setDetailId(second);
        QCOMPARE(model.detail().value(u"deviceName"_s).toString(), u"db-01"_s);

        (void)model.acknowledge(fromDetail ? model.detailId() : second);
        QTRY_COMPARE(model.rows()->row(second).value(u"statusLabel"_s).toString(), u"Bestätigt"_s);
        QCOMPARE(model.rows()->row(second).value(u"deviceName"_s).toString(), u"db-01"_s);
        // Looking up the bare id gives the first twin, which must be untouched and not locked.
        const QVariantMap first = model.rows()->row(u"dup"_s);
        QCOMPARE(first.value(u"statusLabel"_s).toString(), u"Offen"_s);
        QCOMPARE(first.value(u"severityLabel"_s).toString(), u"Kritisch"_s);
        QCOMPARE(first.value(u"deviceName"_s).toString(), u"web-01"_s);
        QCOMPARE(first.value(u"pending"_s).toBool(), false);

        // A poll sent before the acknowledgement pairs the twins in order.
        const QJsonArray merged = mergePolledAlerts(twins, twins, page.store()->current()->alerts);
        // The poll still says open for both. Only the second twin differs between the list at
        // sending and the current one, so only that one keeps its local status; the first takes
        // the polled one.
        QCOMPARE(merged.at(0)[u"status"_s].toString(), u"open"_s);
        QCOMPARE(merged.at(0)[u"device_id"_s].toString(), u"d-1"_s);
        QCOMPARE(merged.at(1)[u"status"_s].toString(), u"acknowledged"_s);
        QCOMPARE(merged.at(1)[u"device_id"_s].toString(), u"d-2"_s);
    }

    // Exercises the three-way merge directly: the polled answer, the list when the poll was sent,
    // and the list now. An alert that changed between the last two was changed locally, and that
    // change wins over the older answer.
    void olderPollKeepsAnAcknowledgementMadeMeanwhile()
    {
        const QJsonArray atSend{alert(u"a"_s, u"critical"_s, u"open"_s),
                                alert(u"b"_s, u"warning"_s, u"open"_s)};
        const QJsonArray current{alert(u"a"_s, u"critical"_s, u"acknowledged"_s),
                                 alert(u"b"_s, u"warning"_s, u"open"_s)};
        // The answer left before the acknowledgement of "a"; "b" was resolved at the service.
        const QJsonArray polled{alert(u"c"_s, u"info"_s, u"open"_s), alert(u"a"_s, u"critical"_s, u"open"_s),
                                alert(u"b"_s, u"warning"_s, u"resolved"_s)};
        // "a" went from open to acknowledged after sending, so the polled "open" is ignored. "b"
        // did not change locally, so the polled "resolved" counts. "c" is known to the poll only
        // and is taken in. The order is the poll's: c, a, b.
        const QJsonArray merged = mergePolledAlerts(polled, atSend, current);
        QCOMPARE(merged.size(), 3);
        QCOMPARE(merged.at(0)[u"id"_s].toString(), u"c"_s);
        QCOMPARE(merged.at(1)[u"status"_s].toString(), u"acknowledged"_s);
        QCOMPARE(merged.at(2)[u"status"_s].toString(), u"resolved"_s);
        // Nothing changed meanwhile: the poll holds.
        QCOMPARE(mergePolledAlerts(polled, current, current), polled);
    }
};

QTEST_GUILESS_MAIN(TestAlertsViewModel)
#include "tst_alertsviewmodel.moc"
