// test-links: tessivo_app
#include "AwaitTask.h"
#include "ControllerFixture.h"

#include "app/core/Navigation.h"
#include "app/core/RootController.h"
#include "app/core/ShellClock.h"
#include "app/core/WorkspaceStore.h"
#include "app/pages/devices/detail/DetailTexts.h"
#include "app/pages/devices/detail/DeviceModulesTab.h"
#include "app/pages/devices/detail/DeviceNetworkTab.h"
#include "app/pages/devices/detail/DeviceOverviewTab.h"
#include "app/pages/devices/detail/DevicePerformanceTab.h"
#include "app/pages/devices/detail/DeviceStorageTab.h"
#include "app/pages/devices/detail/SeriesChart.h"
#include "app/pages/devices/detail/SnapshotTable.h"
#include "app/pages/shared/KeyedRowModel.h"
#include "monitoring/Formatters.h"
#include "service/SnapshotColumns.h"

#include <QDateTime>
#include <QImage>
#include <QJsonArray>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

namespace {

// The device record, its telemetry and the tabs must all use this id, otherwise a tab finds no
// data.
const QString Dev = QStringLiteral("dev-1");

// The default null for the last contact stands for a device that has never connected.
QJsonObject device(const QString &status = QStringLiteral("online"),
                   const QJsonValue &lastSeen = QJsonValue::Null)
{
    return {{"id", Dev},
            {"name", "web-01"},
            {"connection_status", status},
            {"last_seen_at", lastSeen},
            {"operating_system", "Debian"},
            {"operating_system_version", "12"},
            {"architecture", "x86_64"},
            {"agent_version", "1.4.2"}};
}

// Readings that belong to one volume or interface are tied together by equal labels; without
// labels the reading describes the device as a whole.
QJsonObject point(const QString &key, double value, const QJsonObject &labels = {})
{
    return {
        {"metric_key", key}, {"value", value}, {"labels", labels}, {"observed_at", "2025-03-05T12:00:00Z"}};
}

QJsonObject snapshot(const QString &category, const QJsonObject &data,
                     const QString &at = "2025-03-05T12:00:00Z")
{
    return {{"category", category}, {"observed_at", at}, {"data", data}};
}

// The name is built from the key, so expected texts can be written directly: key a gives "Modul a
// deaktivieren".
QJsonObject module(const QString &key, const QString &category, bool enabled)
{
    return {{"key", key},           {"name", "Modul " + key}, {"description", "Beschreibung"},
            {"category", category}, {"privacy_level", 2},     {"is_enabled", enabled}};
}

// Sets only the time and the value; the other fields keep their defaults.
SeriesPoint seriesPoint(qint64 ms, double value)
{
    SeriesPoint p;
    p.observedAtMs = ms;
    p.value = value;
    return p;
}

// A root controller whose Workspace holds one device and what the test adds.
struct Detail {
    // ws is a draft. Changing it has no effect on the tabs until publish() hands a copy to the
    // store.
    ControllerFixture fixture;
    Workspace ws;

    explicit Detail(const QJsonObject &dev = device()) { ws.devices = {dev}; }
    // The store receives a new constant copy each time, so later edits of ws cannot alter what has
    // already been published.
    void publish() { fixture.controller->workspace()->replace(std::make_shared<const Workspace>(ws)); }

    template<typename Tab>
    std::unique_ptr<Tab> tab()
    {
        // The draft is published before the tab gets its controller and device, so the tab finds
        // the data at once. The tab is given a plain pointer to the fixture's controller; tests
        // declare Detail first, and the tab is therefore destroyed before it.
        publish();
        auto t = std::make_unique<Tab>();
        t->setController(fixture.controller.get());
        t->setDeviceId(Dev);
        return t;
    }
};

// Returns the first entry with the key. If there is none the map is empty and its values are
// invalid, which the comparisons then report.
QVariantMap byKey(const QVariantList &list, const QString &key)
{
    for (const QVariant &v : list) {
        if (v.toMap().value("key") == key)
            return v.toMap();
    }
    return {};
}

QVariantList seriesValues(const QVariantMap &entry)
{
    return entry.value("series").toMap().value("values").toList();
}

} // namespace

// Tests the device detail page from text helpers up to painted pixels. Most tests fill a Detail
// with JSON, let it create the tab and compare the rows, cards and texts the tab offers; some then
// publish a changed workspace and expect the same tab to follow. Tabs and tables read from the
// controller's store, so data must be published before it can be seen. SeriesChart and
// KeyedRowModel are tested on their own, without a workspace.
class TstDeviceDetail : public QObject
{
    Q_OBJECT

private slots:
    void smartSummary_data()
    {
        QTest::addColumn<QJsonArray>("disks");
        QTest::addColumn<QString>("text");
        const QJsonObject pass{{"smart_status", QJsonObject{{"passed", true}}}};
        const QJsonObject fail{{"smart_status", QJsonObject{{"passed", false}}}};
        const QJsonObject plain{{"model_name", "X"}};
        QTest::newRow("none") << QJsonArray{} << "SMART nicht verfügbar";
        // One failing disk decides the summary, whatever the others say and wherever it stands in
        // the list.
        QTest::newRow("one failing among passing")
            << QJsonArray{pass, fail, pass} << "SMART meldet ein Problem";
        // A disk without a verdict does not spoil a good result as long as another one has passed.
        // If no disk has a verdict, the text says only that data exists.
        QTest::newRow("all passing, one without verdict")
            << QJsonArray{pass, plain} << "SMART-Status unauffällig";
        QTest::newRow("no verdicts") << QJsonArray{plain, plain} << "SMART-Daten vorhanden";
    }
    void smartSummary()
    {
        QFETCH(QJsonArray, disks);
        QFETCH(QString, text);
        QCOMPARE(DetailTexts::smartSummary(disks), text);
    }

    void headsIconsAndLabels()
    {
        QCOMPARE(DetailTexts::columnHead("name"), "Name");
        QCOMPARE(DetailTexts::columnHead("description"), "Beschreibung");
        QCOMPARE(DetailTexts::columnHead("pid"), "PID");
        // The state is matched without regard to case, so agents may report "Running" or
        // "running".
        QCOMPARE(DetailTexts::stateRole("Running"), "state-running");
        // The label names what the switch will do, not the present state: an enabled module offers
        // to be disabled.
        QCOMPARE(DetailTexts::moduleSwitchLabel("CPU", true), "CPU deaktivieren");
        QCOMPARE(DetailTexts::moduleSwitchLabel("CPU", false), "CPU aktivieren");
        QCOMPARE(DetailTexts::moduleGroupTitle("virtualization"), "Virtualisierung");
        // A category without a translation is shown as its own key.
        QCOMPARE(DetailTexts::moduleGroupTitle("gpu"), "gpu");
        // Both figures are rounded to whole numbers, 36.5 to 37 and 12345.6 to 12346, and the
        // hours get the German thousands point.
        QCOMPARE(DetailTexts::smartDetailLine(36.5, 12345.6),
                 "Temperatur: 37 °C · Betriebsstunden: 12.346 Std.");
        QCOMPARE(DetailTexts::smartDetailLine(std::nullopt, std::nullopt),
                 "Temperatur: — · Betriebsstunden: —");
    }

    void overviewOfADeviceWithoutTelemetry()
    {
        Detail d;
        auto tab = d.tab<DeviceOverviewTab>();
        for (const QString key : {"cpu", "memory", "storage", "temperature"}) {
            const QVariantMap card = byKey(tab->metricCards(), key);
            QCOMPARE(card.value("valueText").toString(), "—");
            // Even without a reading the chart gets two points, so it has a line to draw, here at
            // zero.
            QCOMPARE(seriesValues(card), (QVariantList{0.0, 0.0}));
        }
        QCOMPARE(byKey(tab->metricCards(), "memory").value("accessibleLabel"), "Arbeitsspeicher-Verlauf");
        QCOMPARE(tab->smartSummary(), "SMART nicht verfügbar");
        QCOMPARE(tab->updateLine(), "Update-Status nicht verfügbar");
        QCOMPARE(tab->agentLine(), "Agent v1.4.2");
        const QVariantMap lastContact = tab->systemRows().last().toMap();
        QCOMPARE(lastContact.value("term"), "Letzter Kontakt");
        QCOMPARE(lastContact.value("value"), "Noch nie verbunden");
        // The rows are addressed by position: the agent version is the fourth and the last contact
        // the fifth and final one. Inserting a row means adjusting the clock test as well, which
        // reads index 4.
        QCOMPARE(tab->systemRows().at(3).toMap().value("value"), "v1.4.2");
    }

    void overviewFiguresAndUpdateLine()
    {
        Detail d;
        // Two temperature readings are given, and the card must show the higher one. Its text is
        // rounded to 64, while the line keeps 64.2.
        d.ws.metrics.insert(Dev,
                            {point("cpu.utilization_percent", 42.4), point("temperature.celsius", 51),
                             point("temperature.celsius", 64.2)});
        d.ws.snapshots.insert(Dev, {snapshot("os_update", {{"pending_count", 1}})});
        auto tab = d.tab<DeviceOverviewTab>();
        QCOMPARE(byKey(tab->metricCards(), "cpu").value("valueText"), "42 %");
        QCOMPARE(byKey(tab->metricCards(), "temperature").value("valueText"), "64 °C");
        // A known value draws as a flat line of itself.
        QCOMPARE(seriesValues(byKey(tab->metricCards(), "temperature")), (QVariantList{64.2, 64.2}));
        QCOMPARE(tab->updateLine(), "1 Updates ausstehend");
        // A fractional count is rounded, 2.6 to 3. The tab is not created anew, so this also shows
        // that it follows a published change.
        d.ws.snapshots.insert(Dev, {snapshot("os_update", {{"pending_count", 2.6}})});
        d.publish();
        QCOMPARE(tab->updateLine(), "3 Updates ausstehend");
    }

    // Relative times move on the shell's one minute beat, without a new Workspace.
    void lastContactMovesWithTheShellClock()
    {
        const qint64 seen
            = QDateTime::fromString(QStringLiteral("2026-01-05T09:00:00.000Z"), Qt::ISODateWithMs)
                  .toMSecsSinceEpoch();
        Detail d(device(QStringLiteral("online"), QStringLiteral("2026-01-05T09:00:00.000Z")));
        qint64 now = seen + 5 * 60000;
        // The clock reads the variable by reference, so assigning to it later moves the time.
        // Nothing notices until tick() is called.
        d.fixture.controller->clock()->setSource([&now] { return now; });
        auto tab = d.tab<DeviceOverviewTab>();
        // Fetches the rows anew on each call; a stored row would keep the old text.
        const auto lastContact = [&tab] { return tab->systemRows().at(4).toMap().value("value").toString(); };
        const QString fiveMinutes = lastContact();
        QCOMPARE(fiveMinutes,
                 Formatters::formatRelativeTime(QStringLiteral("2026-01-05T09:00:00.000Z"), now));

        QSignalSpy changed(tab.get(), &DeviceTab::changed);
        now = seen + 3 * 3600000;
        // One tick must cause exactly one change signal. The texts are compared afterwards,
        // because the signal alone would not show that the relative time was computed again.
        d.fixture.controller->clock()->tick();
        QCOMPARE(changed.size(), 1);
        QVERIFY(lastContact() != fiveMinutes);
        QCOMPARE(lastContact(),
                 Formatters::formatRelativeTime(QStringLiteral("2026-01-05T09:00:00.000Z"), now));
    }

    void storageVolumesAndDisks()
    {
        Detail d;
        const QJsonObject root{{"disk", "sda"}, {"mount", "/"}};
        // The three readings share the same labels and therefore form one volume: 2.5e11 of 1e12
        // bytes gives 25 percent.
        d.ws.metrics.insert(Dev,
                            {point("storage.total_bytes", 1e12, root),
                             point("storage.used_bytes", 2.5e11, root),
                             point("storage.available_bytes", 7.5e11, root)});
        d.ws.snapshots.insert(
            Dev, {snapshot("smart", {{"devices", QJsonArray{QJsonObject{{"model_name", "Disk A"}}}}})});
        auto tab = d.tab<DeviceStorageTab>();
        QCOMPARE(tab->volumes()->rowCount(), 1);
        const QVariantMap volume = tab->volumes()->get(0);
        QCOMPARE(volume.value("disk"), "sda");
        QCOMPARE(volume.value("mount"), "/");
        QCOMPARE(volume.value("percentText"), "25 % belegt");
        QVERIFY(volume.value("totalLine").toString().startsWith("von "));
        QVERIFY(volume.value("availableText").toString().endsWith(" frei"));
        QVERIFY(tab->smartSubtitle().startsWith("Letzte Erfassung "));
        // The disk has a model name but no smart_status, so the verdict claims neither success nor
        // failure.
        QCOMPARE(tab->disks()->get(0).value("verdict"), "SMART-Daten");

        // A smart snapshot without disks keeps its time above the empty state.
        d.ws.snapshots.insert(Dev, {snapshot("smart", {{"devices", QJsonArray{}}})});
        d.publish();
        QCOMPARE(tab->disks()->rowCount(), 0);
        QVERIFY(tab->smartSubtitle().startsWith("Letzte Erfassung "));
        // Removing the snapshot differs from emptying its disk list: now there is no time of
        // capture to show either.
        d.ws.snapshots.remove(Dev);
        d.publish();
        QCOMPARE(tab->smartSubtitle(), "Keine SMART-Erfassung vorhanden");
    }

    void interfaceRowsCarryTheDeviceStatus_data()
    {
        QTest::addColumn<QString>("connection");
        QTest::addColumn<QString>("status");
        QTest::newRow("online") << "online"
                                << "Erfasst";
        QTest::newRow("offline") << "offline"
                                 << "Offline";
    }
    void interfaceRowsCarryTheDeviceStatus()
    {
        QFETCH(QString, connection);
        QFETCH(QString, status);
        Detail d(device(connection));
        // Each interface has only one of the two counters. Either is enough to give it a row.
        d.ws.metrics.insert(Dev,
                            {point("network.received_bytes_total", 2048, {{"interface", "eth0"}}),
                             point("network.transmitted_bytes_total", 1024, {{"interface", "lo"}})});
        auto tab = d.tab<DeviceNetworkTab>();
        QCOMPARE(tab->interfaces()->rowCount(), 2);
        QCOMPARE(tab->interfaces()->get(0).value("name"), "eth0"); // name order
        QCOMPARE(tab->interfaces()->get(1).value("name"), "lo");
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(tab->interfaces()->get(i).value("statusText"), status);
            // No network snapshot is present, so the address stays a dash.
            QCOMPARE(tab->interfaces()->get(i).value("address"), "—");
        }
        QCOMPARE(byKey(tab->tiles(), "interfaces").value("valueText"), "2");
        // A single total without a series gives no difference over time, hence no rate.
        QCOMPARE(byKey(tab->tiles(), "received").value("valueText"), "—");
    }

    void snapshotTableColumnsCellsAndStates()
    {
        Detail d;
        // The second item lacks pid and the first lacks memory, so the table has to form its
        // columns from both.
        const QJsonArray items{
            QJsonObject{{"name", "nginx"}, {"status", "Running"}, {"pid", 12}},
            QJsonObject{{"name", "cron"}, {"memory", QJsonArray{1, 2}}, {"status", "stopped"}}};
        d.ws.snapshots.insert(Dev, {snapshot("service", {{"items", items}})});
        d.publish();
        SnapshotTable table;
        table.setController(d.fixture.controller.get());
        table.setDeviceId(Dev);
        table.setCategory(SnapshotTable::Category::Service);
        // No member order was stored, so each row contributes its sorted keys and new ones are
        // appended. The first row gives name, pid, status; the second adds memory at the end,
        // although it sorts before the others.
        QCOMPARE(table.columns(), (QStringList{"name", "pid", "status", "memory"}));
        // A member without a known heading is shown under its own name in capitals.
        QCOMPARE(table.heads(), (QStringList{"Name", "PID", "Status", "MEMORY"}));
        QVERIFY(table.hasData());
        QVERIFY(table.subtitle().startsWith("2 Einträge · "));
        QCOMPARE(table.rows()->get(0).value("cells").toStringList(),
                 (QStringList{"nginx", "12", "Running", "—"}));
        QCOMPARE(table.rows()->get(0).value("stateRole"), "state-running");
        // Nested values appear as compact JSON in the cell.
        QCOMPARE(table.rows()->get(1).value("cells").toStringList().at(3), "[1,2]");

        // The filter reads every cell, whatever the case.
        table.setFilterText("STOP");
        QCOMPARE(table.rows()->rowCount(), 1);
        QCOMPARE(table.rows()->get(0).value("cells").toStringList().first(), "cron");
        // Numbers are searched as their cell text. The other row does not match, because "[1,2]"
        // has a comma between the digits.
        table.setFilterText("12");
        QCOMPARE(table.rows()->get(0).value("cells").toStringList().first(), "nginx");
        table.setFilterText("");
        QCOMPARE(table.rows()->rowCount(), 2);
    }

    // Columns in order of first appearance in the answer's text, although
    // QJsonObject sorts the keys; an order that no longer names the rows'
    // members (snapshots replaced without it) gives way to the sorted union.
    void snapshotTableColumnsFollowTheAnswer_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QStringList>("columns");
        // The third item is an array, not an object; it has no members and must not upset the
        // order of the columns.
        const QByteArray rows
            = R"("items":[{"pid":1,"name":"a","user":"root"},{"name":"b","cpu":2.5,"pid":3},[1]])";
        QTest::newRow("first appearance")
            << QByteArray(R"({"data":[{"category":"process","data":{)" + rows + R"(}}]})")
            << QStringList{"pid", "name", "user", "cpu"};
        // If the second snapshot were read as well, zeta would join the order, which would then no
        // longer match the rows.
        QTest::newRow("only the first snapshot of the category counts")
            << QByteArray(R"({"data":[{"category":"process","data":{)" + rows
                          + R"(}},{"category":"process","data":{"items":[{"zeta":1}]}}]})")
            << QStringList{"pid", "name", "user", "cpu"};
        // The stored order names zeta, which the rows lack, and misses pid, user and cpu. It is
        // dropped as a whole, and the columns come from the sorted keys: name, pid, user from the
        // first row, then cpu.
        QTest::newRow("order of other rows: sorted")
            << QByteArray(R"({"data":[{"category":"process","data":{"items":[{"name":"a","zeta":1}]}}]})")
            << QStringList{"name", "pid", "user", "cpu"};
    }
    void snapshotTableColumnsFollowTheAnswer()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QStringList, columns);
        // Probes with a tiny answer that has one member. An empty result means member order is
        // unavailable in this build, and the expectations below could not be met.
        if (SnapshotColumns::fromAnswer(R"({"data":[{"category":"a","data":{"items":[{"b":1}]}}]})")
                .isEmpty())
            QSKIP("this build reads no member order");
        Detail d;
        const QJsonArray items{QJsonObject{{"pid", 1}, {"name", "a"}, {"user", "root"}},
                               QJsonObject{{"name", "b"}, {"cpu", 2.5}, {"pid", 3}}, QJsonArray{1}};
        d.ws.snapshots.insert(Dev, {snapshot("process", {{"items", items}})});
        // Data and order are stored separately, which is what allows them to disagree in the last
        // row of the table.
        d.ws.snapshotColumns.insert(Dev, SnapshotColumns::fromAnswer(answer));
        d.publish();
        SnapshotTable table;
        table.setController(d.fixture.controller.get());
        table.setDeviceId(Dev);
        table.setCategory(SnapshotTable::Category::Process);
        QCOMPARE(table.columns(), columns);
        // The cell is looked up through the position of its heading, so this holds for each column
        // order and shows that cells and columns stay aligned.
        QCOMPARE(table.rows()->get(1).value("cells").toStringList().at(columns.indexOf("cpu")), "2.5");
    }

    void snapshotTableWithoutData_data()
    {
        QTest::addColumn<QJsonArray>("snapshots");
        QTest::addColumn<QString>("subtitle");
        QTest::newRow("never reported") << QJsonArray{} << "0 Einträge · Keine Erfassung vorhanden";
        // Members-less items give rows without columns: no table to draw.
        QTest::newRow("empty items") << QJsonArray{snapshot(
            "container", {{"items", QJsonArray{QJsonObject{}, QJsonArray{}}}})}
                                     << "";
    }
    void snapshotTableWithoutData()
    {
        QFETCH(QJsonArray, snapshots);
        QFETCH(QString, subtitle);
        Detail d;
        d.ws.snapshots.insert(Dev, snapshots);
        d.publish();
        SnapshotTable table;
        table.setController(d.fixture.controller.get());
        table.setDeviceId(Dev);
        table.setCategory(SnapshotTable::Category::Container);
        QVERIFY(!table.hasData());
        QCOMPARE(table.rows()->rowCount(), 0);
        // An empty expectation means that the row makes no claim about the subtitle.
        if (!subtitle.isEmpty())
            QCOMPARE(table.subtitle(), subtitle);
    }

    void modulesAreGroupedByFirstCategory()
    {
        Detail d;
        // The categories are interleaved on purpose: c belongs to storage but follows a system
        // module.
        d.ws.modules.insert(Dev,
                            {module("a", "storage", true), module("b", "system", false),
                             module("c", "storage", false), module("d", "gpu", true)});
        auto tab = d.tab<DeviceModulesTab>();
        QStringList order, groups;
        for (int i = 0; i < tab->modules()->rowCount(); ++i) {
            order << tab->modules()->get(i).value("key").toString();
            groups << tab->modules()->get(i).value("groupTitle").toString();
        }
        // Groups appear in the order of their first module and keep the module order inside, so c
        // moves up behind a, and b follows.
        QCOMPARE(order, (QStringList{"a", "c", "b", "d"}));
        QCOMPARE(groups, (QStringList{"Speicher", "Speicher", "System", "gpu"}));
        QCOMPARE(tab->modules()->get(0).value("switchLabel"), "Modul a deaktivieren");
        QCOMPARE(tab->modules()->get(1).value("switchLabel"), "Modul c aktivieren");
        QCOMPARE(tab->modules()->get(0).value("privacyText"), "Datenschutzstufe 2");
        QCOMPARE(tab->modules()->get(0).value("icon"), "hardDrive");
    }

    void aModuleSwitchFollowsTheWorkspace()
    {
        // The demo workspace supplies a device with modules and lets the change run to its end.
        ControllerFixture fixture(QStringLiteral("/?demo=1"));
        RootController *root = fixture.controller.get();
        DeviceModulesTab tab;
        tab.setController(root);
        tab.setDeviceId(root->navigation()->effectiveDeviceId());
        QVERIFY(tab.modules()->rowCount() > 0);
        const QVariantMap before = tab.modules()->get(0);
        // The spy has to exist before the change starts, or a replacement made during the call
        // would be missed.
        QSignalSpy replaced(root->workspace(), &WorkspaceStore::workspaceChanged);
        // The call returns a task that may still be running. The check that follows therefore
        // first asks whether the store has already been replaced.
        auto change = tab.toggleModule(before.value("key").toString());
        // Until the Workspace has the change, the row shows the old state, locked.
        if (replaced.isEmpty()) {
            QCOMPARE(tab.modules()->get(0).value("enabled"), before.value("enabled"));
            QCOMPARE(tab.modules()->get(0).value("pending"), true);
        }
        QVERIFY(awaitTask(std::move(change)).ok());
        // The row is fetched again, since the earlier map is only a copy of the state before the
        // change.
        const QVariantMap after = tab.modules()->get(0);
        QCOMPARE(after.value("enabled"), !before.value("enabled").toBool());
        QCOMPARE(after.value("pending"), false);
        QCOMPARE(root->toasts()->message(),
                 before.value("name").toString()
                     + (after.value("enabled").toBool() ? " wurde aktiviert." : " wurde deaktiviert."));
    }

    // A change that leaves the device and its data (an alert poll) leaves
    // the tab as it is; a change of its readings or of the device rebuilds it.
    void tabRebuildsOnlyForItsDeviceData()
    {
        Detail d;
        d.ws.metrics.insert(Dev, QJsonArray{point("cpu.utilization_percent", 20)});
        auto tab = d.tab<DeviceOverviewTab>();
        // Connected after the tab has been set up, so the signals of its creation are not counted.
        QSignalSpy changed(tab.get(), &DeviceTab::changed);
        WorkspaceStore *store = d.fixture.controller->workspace();
        QVERIFY(store->apply([](const Workspace &current) {
            Workspace next = current;
            next.alerts.append(QJsonObject{{"id", "a-1"}});
            return next;
        }));
        // The alert list belongs to the workspace but not to this device, so no signal may come,
        // even though the store was replaced.
        QCOMPARE(changed.size(), 0);
        QVERIFY(store->apply([](const Workspace &current) {
            Workspace next = current;
            next.metrics.insert(Dev, QJsonArray{point("cpu.utilization_percent", 70)});
            return next;
        }));
        QCOMPARE(changed.size(), 1);
        QVERIFY(store->apply([](const Workspace &current) {
            Workspace next = current;
            // JSON values are copies: the renamed object has to be written back into the array
            // with replace() to take effect.
            QJsonObject renamed = next.devices.at(0).toObject();
            renamed.insert("name", "web-02");
            next.devices.replace(0, renamed);
            return next;
        }));
        QCOMPARE(changed.size(), 2);
    }

    void rowsAreUpdatedInPlace()
    {
        // The second argument names the role that identifies a row across updates.
        KeyedRowModel model({"key", "text"}, "key");
        auto row = [](int key, const QString &text) { return QVariantMap{{"key", key}, {"text", text}}; };
        model.setRows({row(1, "a"), row(2, "b"), row(3, "c")});
        // The spies are connected after the first filling, so they count only the updates that
        // follow.
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        model.setRows({row(1, "a"), row(2, "b"), row(3, "c")});
        QCOMPARE(changed.size() + inserted.size() + removed.size(), 0);
        // Key 2 disappears, key 3 gets a new text and key 4 is new: one removal, one change and
        // one insertion.
        model.setRows({row(1, "a"), row(3, "C"), row(4, "d")});
        QCOMPARE(removed.size(), 1);
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(changed.size(), 1);
        // A reset would make attached views discard their state, so the model must manage with the
        // individual signals.
        QCOMPARE(reset.size(), 0);
        QCOMPARE(model.get(1).value("text"), "C");
        QCOMPARE(model.get(2).value("key"), 4);
    }

    void performanceRanges()
    {
        Detail d;
        QList<SeriesPoint> cpu;
        const qint64 start = 1741176000000;
        // 121 points, one minute apart, cover two hours including both ends. Each value equals its
        // index, which makes it easy to see where a cut was made.
        for (int i = 0; i <= 120; ++i)
            cpu.append(seriesPoint(start + i * 60000, i));
        d.ws.series[Dev].insert("cpu.utilization_percent", SeriesList(cpu));
        auto tab = d.tab<DevicePerformanceTab>();
        QCOMPARE(seriesValues(byKey(tab->charts(), "cpu")).size(), 121);
        QCOMPARE(tab->axisLabels().first(), "vor 2 Std.");
        tab->setRange(DevicePerformanceTab::Range::OneHour);
        const QVariantList hour = seriesValues(byKey(tab->charts(), "cpu"));
        // The hour includes both boundaries: indices 60 to 120 are 61 points, and the first value
        // is 60.
        QCOMPARE(hour.size(), 61);
        QCOMPARE(hour.first().toDouble(), 60.0);
        QCOMPARE(tab->axisLabels().first(), "vor 60 Min.");
        QCOMPARE(byKey(tab->charts(), "cpu").value("accessibleLabel"), "CPU-Auslastung der letzten Stunde");
        // The ranges beyond the loaded two hours cannot be chosen.
        tab->setRange(DevicePerformanceTab::Range::Day);
        QCOMPARE(tab->range(), DevicePerformanceTab::Range::OneHour);
        // Setting the property by number bypasses the enum type. A number outside the ranges must
        // leave the selection as it was.
        tab->setProperty("range", 9); // no range at all
        QCOMPARE(tab->range(), DevicePerformanceTab::Range::OneHour);
        QCOMPARE(tab->ranges().at(2).toMap().value("enabled"), false);
        // A range that cannot be chosen must at least explain itself in a tooltip.
        QVERIFY(!tab->ranges().at(2).toMap().value("tooltip").toString().isEmpty());
    }

    void chartHoverNamesValueAndTime()
    {
        SeriesChart chart;
        chart.setSize({110, 60});
        chart.setUnit("percent");
        chart.setValues({10, 20, 30});
        // Built in local time, so the expected 09:15 holds in whatever time zone the test runs.
        const QDateTime at(QDate(2025, 3, 5), QTime(9, 15));
        // Times run parallel to the values; only the last one matters here, because the pointer is
        // near the last point.
        chart.setTimes({0, 0, qreal(at.toMSecsSinceEpoch())});
        chart.hoverAt(104);
        QCOMPARE(chart.hoverIndex(), 2);
        QCOMPARE(chart.hoverText(), "30 % · 09:15");
        QCOMPARE(chart.hoverPoint().y(), 5.0); // the highest value touches the top inset
        // A negative position means that nothing is hovered, and both index and text are cleared.
        chart.hoverAt(-1);
        QCOMPARE(chart.hoverIndex(), -1);
        QCOMPARE(chart.hoverText(), "");
    }

    // A long series is thinned to the pixel columns before stroking; a
    // single spike among a thousand points must still reach the top.
    void longSeriesKeepsItsSpike()
    {
        // The using declaration makes paint callable from the test, so the chart can be drawn into
        // an image without a window.
        struct PaintableChart : SeriesChart {
            using SeriesChart::paint;
        };
        PaintableChart chart;
        chart.setSize({300, 100});
        chart.setColor(QColor(255, 0, 0));
        // With the filling switched off, red pixels can come only from the stroked line.
        chart.setFillOpacity(0);
        // 1000 points on 300 pixels put more than three points on each column, so the spike shares
        // its column with flat values. Keeping just one arbitrary point per column could lose it.
        QList<qreal> values(1000, 10.0);
        values[500] = 90;
        chart.setValues(values);
        QImage image(300, 100, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        chart.paint(&painter);
        // Painting has to end before the pixels are read.
        painter.end();
        const int spikeX = int(chart.pointAt(500).x());
        bool reachedTop = false;
        // The position was cut to a whole pixel, so the neighbouring columns are searched too. Row
        // 6 lies just below the top inset of 5, and the low threshold accepts a smoothed edge.
        for (int x = spikeX - 1; x <= spikeX + 1; ++x)
            reachedTop = reachedTop || qRed(image.pixel(x, 6)) > 100;
        QVERIFY(reachedTop);
        // The flat stretch is drawn too, at the bottom inset.
        QVERIFY(qRed(image.pixel(50, 95)) > 100);
    }
};

// Unlike a test with only a core application, this one draws and uses visual items, so it needs
// the full application.
QTEST_MAIN(TstDeviceDetail)
#include "tst_devicedetail.moc"
