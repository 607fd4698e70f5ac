// test-links: tessivo_app
#include "app/pages/overview/OverviewFigures.h"
#include "app/pages/shared/KeyedRowModel.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

namespace {

// Checks how a Workspace is turned into the overview page's figures, device rows and alert rows,
// how the greeting picks a name, and how KeyedRowModel takes in a new list. The builders here make
// JSON objects that the tests put into a Workspace's devices, metrics and alerts. Metrics are
// keyed by device id, so the key a test inserts has to match the id it gave to device(). The
// Overview functions take their input directly, and every test builds its own, so no state passes
// from one test to the next.
QJsonObject device(const QString &id, const QString &status)
{
    return {{"id", id},
            {"name", "Gerät " + id},
            {"hostname", id + ".local"},
            {"platform", "linux"},
            {"connection_status", status}};
}

// Callers wrap the point in a QJsonArray, because a Workspace holds a list of points for each
// device id.
QJsonObject cpuPoint(double value)
{
    return {{"metric_key", "cpu.utilization_percent"}, {"value", value}, {"labels", QJsonObject{}}};
}

// The object carries no title, so the title onlyFirstRows() expects has to be derived from the
// fields given here. Tests that only count alerts can leave deviceId at its default, which matches
// no device they add.
QJsonObject alert(const QString &id, const QString &severity, const QString &status,
                  const QString &deviceId = "d1")
{
    return {{"id", id},
            {"severity", severity},
            {"status", status},
            {"device_id", deviceId},
            {"metric_key", "agent.offline_seconds"},
            {"last_triggered_at", "2026-01-05T09:00:00.000Z"}};
}

} // namespace

class TestOverviewFigures : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void emptyWorkspace()
    {
        const OverviewFigures f = Overview::figures(Workspace{});
        QCOMPARE(f.devicesTotal, 0);
        QCOMPARE(f.online, 0);
        QCOMPARE(f.offline, 0);
        // With no devices the share online has no divisor; it has to come out as 0.
        QCOMPARE(f.reachability, 0);
        // The mean is absent rather than 0, so "no data" stays distinct from an idle machine.
        QVERIFY(!f.averageCpu);
        QVERIFY(Overview::deviceRows(Workspace{}).isEmpty());
        QVERIFY(Overview::alertRows(Workspace{}, DeviceIndex(), 0).isEmpty());
    }

    void connectionFiguresAndAverageCpu()
    {
        Workspace ws;
        ws.devices = {device("a", "online"),          device("b", "online"),  device("c", "online"),
                      device("d", "never_connected"), device("e", "offline"), device("f", "offline")};
        ws.metrics.insert("a", QJsonArray{cpuPoint(20)});
        ws.metrics.insert("b", QJsonArray{cpuPoint(41)});
        // c is online without a value: left out of the mean, not counted as 0.
        ws.metrics.insert("e", QJsonArray{cpuPoint(99)}); // offline: not in the mean
        const OverviewFigures f = Overview::figures(ws);
        QCOMPARE(f.devicesTotal, 6);
        QCOMPARE(f.online, 3);
        QCOMPARE(f.offline, 3); // never connected counts as offline
        // A whole percentage: 3 of 6 devices online gives 50.
        QCOMPARE(f.reachability, 50);
        QVERIFY(f.averageCpu);
        // (20 + 41) / 2 = 30.5. Counting c as 0 would give about 20.3, and letting offline e in
        // would give about 53.3.
        QCOMPARE(*f.averageCpu, 30.5);
    }

    void alertFigures()
    {
        Workspace ws;
        ws.alerts = {alert("1", "critical", "open"), alert("2", "critical", "acknowledged"),
                     alert("3", "warning", "open"), alert("4", "critical", "resolved")};
        const OverviewFigures f = Overview::figures(ws);
        QCOMPARE(f.critical, 1); // the acknowledged one is not critical any more
        QCOMPARE(f.activeAlerts, 3); // but it is still active
    }

    void usageWarnings_data()
    {
        QTest::addColumn<double>("cpu");
        QTest::addColumn<bool>("warning");
        // The limit is exclusive: 80 itself does not warn. 80.4 does, although it is read out as
        // 80, so the comparison must use the unrounded value.
        QTest::newRow("exactly 80") << 80.0 << false;
        QTest::newRow("80.4") << 80.4 << true;
        QTest::newRow("above 100") << 130.0 << true;
    }
    void usageWarnings()
    {
        QFETCH(double, cpu);
        QFETCH(bool, warning);
        Workspace ws;
        ws.devices = {device("a", "online")};
        ws.metrics.insert("a", QJsonArray{cpuPoint(cpu)});
        // value(0) yields an empty map when there is no row, so a missing row shows up as a failed
        // comparison and not as an out-of-range access.
        const QVariantMap row = Overview::deviceRows(ws).value(0);
        QCOMPARE(row.value("cpu").toDouble(), cpu); // the view prints its own rounded figure
        QCOMPARE(row.value("cpuWarning").toBool(), warning);
        QVERIFY(row.value("memory").isNull());
        QCOMPARE(row.value("memoryWarning").toBool(), false);
        // What a screen reader reads for the row: every figure named, a missing one as the dash.
        QCOMPARE(
            row.value("accessibleSummary").toString(),
            QStringLiteral("%1, Online, CPU %2 %, RAM —, Speicher —")
                .arg(row.value("name").toString() + QStringLiteral(", ") + row.value("hostname").toString())
                .arg(std::lround(cpu)));
    }

    void onlyFirstRows()
    {
        Workspace ws;
        // Seven of each exceeds both limits, five device rows and four alert rows. Alert 0 is
        // resolved, alert 1 points to a device that does not exist, and the rest belong to device
        // 0.
        for (int i = 0; i < 7; ++i) {
            ws.devices.append(device(QString::number(i), "online"));
            ws.alerts.append(
                alert(QString::number(i), "info", i == 0 ? "resolved" : "open", i == 1 ? "gone" : "0"));
        }
        const QList<QVariantMap> devices = Overview::deviceRows(ws);
        QCOMPARE(devices.size(), 5);
        QCOMPARE(devices.first().value("id").toString(), "0");
        QCOMPARE(devices.last().value("id").toString(), "4");
        const QList<QVariantMap> alerts = Overview::alertRows(ws, DeviceIndex(ws.devices), 0);
        QCOMPARE(alerts.size(), 4);
        QCOMPARE(alerts.at(0).value("id").toString(), "0"); // resolved, still shown
        QCOMPARE(alerts.at(0).value("deviceName").toString(), "Gerät 0");
        // The id "gone" is not in the index, so the row gets the placeholder name instead of being
        // dropped.
        QCOMPARE(alerts.at(1).value("deviceName").toString(), "Unbekanntes Gerät");
        QCOMPARE(alerts.at(0).value("title").toString(), "Gerät nicht erreichbar");
    }

    void greeting_data()
    {
        QTest::addColumn<QString>("displayName");
        QTest::addColumn<QString>("expected");
        QTest::newRow("several words") << "Anna Maria Berg"
                                       << "Guten Morgen, Anna.";
        QTest::newRow("one word") << "Anna"
                                  << "Guten Morgen, Anna.";
        QTest::newRow("leading blank") << "  Anna Berg"
                                       << "Guten Morgen, Anna.";
        // Without a name the comma goes too, and blanks alone count as no name.
        QTest::newRow("empty") << ""
                               << "Guten Morgen.";
        QTest::newRow("blanks only") << "   "
                                     << "Guten Morgen.";
    }
    void greeting()
    {
        QFETCH(QString, displayName);
        QFETCH(QString, expected);
        QCOMPARE(Overview::greeting(displayName), expected);
    }

    // Rows change in place: a poll that changes one value touches one row,
    // and a reorder moves rows rather than resetting the list.
    void rowsUpdateByKey()
    {
        // The position in this list sets the role: "id" is Qt::UserRole and "value" is
        // Qt::UserRole + 1, which the last check reads.
        KeyedRowModel model({"id", "value"});
        const auto row = [](const char *id, int value) { return QVariantMap{{"id", id}, {"value", value}}; };
        model.setRows({row("a", 1), row("b", 2), row("c", 3)});
        // The spies are attached after the first fill, so its signals are not counted.
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        model.setRows({row("a", 1), row("b", 5), row("c", 3)});
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().first().toModelIndex().row(), 1);
        // From a, b, c to c, d, a: b goes, d comes, and a and c survive in swapped order. One
        // removal and one insertion show that the survivors were not taken out and put back.
        model.setRows({row("c", 3), row("d", 4), row("a", 1)});
        QCOMPARE(removed.size(), 1);
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(reset.size(), 0);
        QStringList ids;
        for (const QVariantMap &r : model.rows())
            ids.append(r.value("id").toString());
        QCOMPARE(ids, QStringList({"c", "d", "a"}));
        QCOMPARE(model.data(model.index(1), Qt::UserRole + 1).toInt(), 4);
    }
};

QTEST_GUILESS_MAIN(TestOverviewFigures)
#include "tst_overviewfigures.moc"
