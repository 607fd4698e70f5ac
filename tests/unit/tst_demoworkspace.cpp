// test-links: tessivo_app
#include "demo/DemoWorkspace.h"
#include "monitoring/MetricDerivations.h"
#include "monitoring/NetworkRates.h"
#include "monitoring/SmartReaders.h"
#include "monitoring/StorageVolumes.h"
#include "service/Records.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// A fixed base makes each expected time a constant, independent of the clock of the machine
// running the test.
constexpr qint64 T = 1767603909000; // 2026-01-05T09:05:09Z
constexpr qint64 Day = 86400000;

// The order is significant: index k here is also the row in Bases and the position in w.devices.
const QStringList DeviceIds{
    u"a9478d35-e46d-4bd1-8687-651169acb120"_s, u"0f145889-f1ce-4ca1-8365-130834fa5411"_s,
    u"a0eb3080-adab-43fc-af28-715231129378"_s, u"6d332327-fe23-41d8-80d5-f636714ad5d2"_s,
    u"81ce350f-f91f-48bc-b4fb-fc5684657c52"_s, u"31d760e7-cdb1-4de7-8385-7f24eebdcf18"_s};

// Base values per device: CPU, memory, storage, temperature, network.
const QList<QList<double>> Bases{{31, 54, 68, 58, 12.5}, {18, 62, 71, 51, 4.2}, {87, 78, 82, 79, 38},
                                 {46, 69, 64, 63, 19},   {8, 41, 55, 43, 0.3},  {0, 0, 76, 0, 0}};

// Lets generated values be compared with two-decimal literals such as 35.16.
double rounded(double v) { return std::round(v * 100) / 100; }

// Timestamp text for a moment the given seconds before the base. Negative seconds lie in the
// future: before(-240) is four minutes after T.
QString before(qint64 seconds, qint64 base = T) { return Records::writeTimestampMs(base - seconds * 1000); }

QList<double> values(const SeriesList &points)
{
    QList<double> out;
    for (const SeriesPoint &p : points)
        out.append(p.value);
    return out;
}

// An unknown id yields an empty object, so a missing record shows up as a failed comparison of its
// fields instead of a crash.
QJsonObject byId(const QJsonArray &list, const QString &id)
{
    return Records::findById(list, id).value_or(QJsonObject{});
}

// Every timestamp text anywhere in a JSON value, in a fixed walk order.
void collectTimestamps(const QJsonValue &v, QStringList &out)
{
    // Accepts only whole strings in UTC with milliseconds. Dates in another form, or inside longer
    // text, are not collected.
    static const QRegularExpression iso(u"^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}Z$"_s);
    if (v.isString() && iso.match(v.toString()).hasMatch())
        out.append(v.toString());
    else if (v.isArray())
        for (const QJsonValue &e : v.toArray())
            collectTimestamps(e, out);
    else if (v.isObject()) {
        // Both iterators must come from the same object, so the converted value is kept in a named
        // constant. QJsonObject iterates in key order, which keeps the walk the same for two
        // workspaces of the same shape.
        const QJsonObject o = v.toObject();
        for (auto it = o.begin(); it != o.end(); ++it)
            collectTimestamps(it.value(), out);
    }
}

// Joins the timestamps of the records, metrics and snapshots in one fixed sequence, so entry i of
// two workspaces built alike means the same field. Series are not walked; their points hold
// milliseconds, not text.
QStringList allTimestamps(const Workspace &w)
{
    QStringList out;
    for (const QJsonValue &v :
         {QJsonValue(w.organization), QJsonValue(w.organizations), QJsonValue(w.user), QJsonValue(w.devices),
          QJsonValue(w.alerts), QJsonValue(w.members), QJsonValue(w.roles), QJsonValue(w.reports),
          QJsonValue(w.reportSchedules), QJsonValue(w.remoteActions)})
        collectTimestamps(v, out);
    for (const QString &id : DeviceIds) {
        collectTimestamps(w.metricsOf(id).toJson(), out);
        collectTimestamps(w.snapshotsOf(id).toJson(), out);
    }
    return out;
}

// Reads one member from each row of a snapshot category, in row order. The member need not be a
// name: the tests also ask for the mount. A row without it contributes an empty string.
QStringList itemNames(const Workspace &w, const QString &device, const QString &category,
                      const QString &member)
{
    QStringList out;
    for (const QJsonValue &row : Derivations::snapshotRows(w, device, category))
        out.append(row.toObject().value(member).toString());
    return out;
}

} // namespace

// Pins the demo workspace built for the fixed time T. The workspace is a constant member, so the
// test functions read the same data and cannot disturb each other. The first tests check records,
// permissions and times; the later ones compare the raw series and base values with what the
// Derivations functions compute from the live keys, so that both descriptions of a device stay in
// agreement. DeviceIds and Bases are parallel lists, and a change to the demo data usually has to
// be repeated there.
class TestDemoWorkspace : public QObject
{
    Q_OBJECT

    const Workspace w = Demo::buildDemoWorkspace(T);

private slots:
    void organisationAtAGlance()
    {
        QCOMPARE(w.devices.size(), 6);
        int online = 0;
        for (int i = 0; i < w.devices.size(); ++i) {
            const QJsonObject d = w.devices.at(i).toObject();
            QCOMPARE(d.value(u"id"_s).toString(), DeviceIds.at(i));
            QCOMPARE(d.value(u"organization_id"_s).toString(), u"04f31615-8492-4d19-9e93-d54931eb9831"_s);
            // The comparison is a bool and adds 1 for each device that is online.
            online += d.value(u"connection_status"_s).toString() == u"online"_s;
        }
        QCOMPARE(online, 4);

        QStringList statuses;
        for (const QJsonValue &a : w.alerts)
            statuses.append(a.toObject().value(u"status"_s).toString());
        // The list is compared in order, so moving an alert fails the test even if the number of
        // each status stays the same.
        QCOMPARE(statuses, (QStringList{u"open"_s, u"open"_s, u"acknowledged"_s, u"resolved"_s, u"open"_s}));

        QCOMPARE(w.reports.size(), 2);
        QCOMPARE(w.reportSchedules.size(), 1);
        QCOMPARE(w.remoteActions.size(), 3);
        QCOMPARE(w.roles.size(), 4);
        QCOMPARE(w.members.size(), 4);
        QVERIFY(w.invitations.isEmpty());
        QVERIFY(w.registrationCodes.isEmpty());
        QCOMPARE(w.organizations.size(), 1);

        // The views test `organization`: the demo owner administers it, but enrols nothing.
        for (const auto permission :
             {Permission::MembersRead, Permission::MembersInvite, Permission::MembersRolesUpdate,
              Permission::MembersRemove, Permission::OrganizationUpdate})
            QVERIFY(Records::hasPermission(w.organization, permission));
        // The current organization and its entry in the list differ on purpose in this one
        // permission: the entry below does grant enrolment. Copying one record over the other
        // would break this pair of checks.
        QVERIFY(!Records::hasPermission(w.organization, Permission::DevicesEnroll));
        QVERIFY(Records::hasPermission(w.organizations.at(0).toObject(), Permission::DevicesEnroll));
    }

    void pendingActionIsSomeoneElses()
    {
        const QJsonObject action = byId(w.remoteActions, u"action-02"_s);
        QCOMPARE(action.value(u"status"_s).toString(), u"pending_approval"_s);
        QCOMPARE(action.value(u"requested_by_user_id"_s).toString(), u"user-03"_s);
        // The requester is compared with the signed-in user of the same workspace, so renaming
        // that user to user-03 would be noticed.
        QVERIFY(action.value(u"requested_by_user_id"_s) != w.user.value(u"id"_s));
        QCOMPARE(action.value(u"device_id"_s).toString(), DeviceIds.at(2));
        QCOMPARE(action.value(u"parameters"_s).toObject().value(u"service_name"_s).toString(),
                 u"tessivo-worker.service"_s);
        QCOMPARE(action.value(u"expires_at"_s).toString(), before(-240));
    }

    void timestampsAreFixedRelativeToTheTimeBase()
    {
        QCOMPARE(w.devices.at(0).toObject().value(u"last_seen_at"_s).toString(), before(18));
        QCOMPARE(w.devices.at(5).toObject().value(u"created_at"_s).toString(), before(31536000));
        const QJsonObject evt01 = byId(w.alerts, u"evt-01"_s);
        // 214 + 1800 = 2014 seconds before T, which is 08:31:35 on the same day.
        QCOMPARE(evt01.value(u"first_triggered_at"_s).toString(), before(214 + 1800));
        QCOMPARE(evt01.value(u"occurrence_count"_s).toInt(), 4);
        // The acknowledgement comes 60 seconds after the moment 1320 seconds before T, so it lies
        // 1260 seconds back. The resolution of evt-04 follows the same pattern with 13400 - 120 =
        // 13280.
        QCOMPARE(byId(w.alerts, u"evt-03"_s).value(u"acknowledged_at"_s).toString(), before(1320 - 60));
        QCOMPARE(byId(w.alerts, u"evt-04"_s).value(u"resolved_at"_s).toString(), before(13400 - 120));
        // The key must be present with a JSON null. A missing key would read as undefined, and
        // isNull is false for that.
        QVERIFY(byId(w.alerts, u"evt-04"_s).value(u"acknowledged_at"_s).isNull());
        QCOMPARE(byId(w.reports, u"report-01"_s).value(u"expires_at"_s).toString(), before(-31536000));
        // 345600 seconds are four days, so the next run falls on 2026-01-09 at the same time of
        // day.
        QCOMPARE(w.reportSchedules.at(0).toObject().value(u"next_run_at"_s).toString(), before(-345600));
        QCOMPARE(w.snapshotsOf(DeviceIds.at(4)).at(0).toObject().value(u"observed_at"_s).toString(),
                 before(8460));

        // Every timestamp of a demo built a day later is exactly a day later.
        const QStringList now = allTimestamps(w);
        // A timestamp taken from the clock or written as a constant would not move with the
        // argument, and the comparison below would expose it.
        const QStringList later = allTimestamps(Demo::buildDemoWorkspace(T + Day));
        QCOMPARE(later.size(), now.size());
        // Guards the loop below against passing idly: if the walk found few or no timestamps,
        // equal sizes would prove nothing.
        QVERIFY(now.size() > 100);
        for (int i = 0; i < now.size(); ++i)
            QCOMPARE(*Records::parseTimestamp(later.at(i)),
                     Records::parseTimestamp(now.at(i))->addMSecs(Day));
    }

    void assemblingAgainKeepsTheTimeBase()
    {
        // The base is read before the workspaces are assembled, and they must still use it. If it
        // were taken anew on each call, times would jump whenever the demo is assembled again.
        const qint64 base = Demo::demoTimeBase();
        QCOMPARE(Demo::demoTimeBase(), base);
        const Workspace first = Demo::assembleDemoWorkspace();
        const Workspace second = Demo::assembleDemoWorkspace();
        QCOMPARE(first.devices, second.devices);
        QCOMPARE(first.alerts, Demo::buildDemoWorkspace(base).alerts);
        QCOMPARE(first.series.value(DeviceIds.at(0)).value(u"cpu.usage_percent"_s).last().observedAtMs, base);
    }

    void seriesFollowTheGenerator()
    {
        for (const QString &id : DeviceIds) {
            for (const auto key :
                 {MetricKey::CpuUsage, MetricKey::MemoryUsage, MetricKey::NetworkReceivedMBps}) {
                const SeriesList points = w.seriesOf(id, key);
                QCOMPARE(points.size(), 36);
                for (int i = 0; i < 36; ++i) {
                    // Points are two minutes apart and end exactly at T. The first one, i = 0,
                    // lies 35 * 2 = 70 minutes before it.
                    QCOMPARE(points.at(i).observedAtMs, T - (35 - i) * 120000);
                    QCOMPARE(points.at(i).maximum, points.at(i).value + 3);
                    // The lower bound stops at zero: a value of 12.5 has the minimum 10.5, while
                    // 1.2 has 0 and not -0.8.
                    QCOMPARE(points.at(i).minimum, std::max(0.0, points.at(i).value - 2));
                    QCOMPARE(points.at(i).sampleCount, 1);
                }
            }
        }
        const QList<double> mac = values(w.seriesOf(DeviceIds.at(0), MetricKey::CpuUsage));
        QCOMPARE(rounded(mac.at(0)), 35.16);
        QCOMPARE(rounded(mac.at(1)), 37.89);
        // The series ends near the base value of 31 but not on it; the separate metric point
        // carries the base itself.
        QCOMPARE(rounded(mac.last()), 32.02);

        const QList<double> render = values(w.seriesOf(DeviceIds.at(2), MetricKey::CpuUsage));
        // The raw series may exceed 100 percent. Capping happens only in the chart values, which
        // liveKeysAgreeWithTheDemoFigures checks.
        QCOMPARE(rounded(*std::max_element(render.begin(), render.end())), 103.55);

        // For this device the CPU series is flat at its base value.
        for (double v : values(w.seriesOf(DeviceIds.at(4), MetricKey::CpuUsage)))
            QCOMPARE(v, 8.0);

        // A base of 0 does not give a series of zeros: the first point is 0 and the second already
        // 3.3.
        const QList<double> legacy = values(w.seriesOf(DeviceIds.at(5), MetricKey::NetworkReceivedMBps));
        QCOMPARE(legacy.at(0), 0.0);
        QCOMPARE(rounded(legacy.at(1)), 3.3);
    }

    void eachDeviceHasItsOwnValuesModulesAndSnapshots()
    {
        for (int k = 0; k < DeviceIds.size(); ++k) {
            const QString id = DeviceIds.at(k);
            const QJsonArray metrics = w.metricsOf(id);
            const QStringList ownKeys{u"cpu.usage_percent"_s,
                                      u"memory.usage_percent"_s,
                                      u"storage.usage_percent"_s,
                                      u"temperature.package_celsius"_s,
                                      u"network.received_megabytes_per_second"_s,
                                      u"uptime.seconds"_s};
            // The position matters as well as the key: these six metrics must lead the array in
            // this order.
            for (int i = 0; i < ownKeys.size(); ++i) {
                const QJsonObject point = metrics.at(i).toObject();
                QCOMPARE(point.value(u"metric_key"_s).toString(), ownKeys.at(i));
                // Bases has five columns, and the sixth metric, the uptime, is checked after the
                // loop.
                if (i < 5)
                    QCOMPARE(point.value(u"value"_s).toDouble(), Bases.at(k).at(i));
                // The readings are as old as the last contact of their device, not as recent as T.
                QCOMPARE(point.value(u"observed_at"_s), w.devices.at(k).toObject().value(u"last_seen_at"_s));
            }
            // 778800 seconds are 9 days and 20 minutes; 1248600 seconds are 14 days, 10 hours and
            // 50 minutes.
            QCOMPARE(metrics.at(5).toObject().value(u"value"_s).toDouble(), k == 0 ? 778800.0 : 1248600.0);

            const QJsonArray modules = w.modulesOf(id);
            QCOMPARE(modules.size(), 14);
            QCOMPARE(modules.at(11).toObject().value(u"key"_s).toString(),
                     u"virtualization.virtual_machines"_s);
            QCOMPARE(modules.at(11).toObject().value(u"is_enabled"_s).toBool(), false);

            QStringList categories;
            for (const QJsonValue &s : w.snapshotsOf(id))
                categories.append(s.toObject().value(u"category"_s).toString());
            QCOMPARE(categories,
                     (QStringList{u"storage"_s, u"network"_s, u"process"_s, u"service"_s, u"container"_s,
                                  u"virtual_machine"_s, u"os_update"_s, u"smart"_s}));
            const QJsonObject updates
                = Derivations::snapshotOf(w, id, u"os_update"_s)->value(u"data"_s).toObject();
            // The count is stored under two keys, which must not drift apart.
            QCOMPARE(updates.value(u"pending_count"_s), updates.value(u"pending"_s));
            QCOMPARE(Derivations::pendingUpdateCount(w, id), std::optional<double>(2));
        }
        // The tables' columns come in a reading order of their own, name
        // first, naming exactly the members of the rows.
        for (const QString &category : {u"process"_s, u"service"_s, u"container"_s, u"virtual_machine"_s}) {
            // QJsonObject sorts its keys and cannot remember a column order, so the order is kept
            // beside the snapshots, per device and category.
            const QStringList order = w.snapshotColumns.value(DeviceIds.at(0)).value(category);
            QCOMPARE(order.value(0), u"name"_s);
            QSet<QString> members;
            for (const QJsonValue &row : Derivations::snapshotRows(w, DeviceIds.at(0), category))
                for (const QString &key : row.toObject().keys())
                    members.insert(key);
            // Comparing sets catches a column that no row fills as well as a member that has no
            // column. The members are gathered over all rows, since a single row may lack some.
            QCOMPARE(QSet<QString>(order.begin(), order.end()), members);
        }
        QCOMPARE(w.snapshotColumns.value(DeviceIds.at(2)).value(u"process"_s),
                 (QStringList{u"name"_s, u"pid"_s, u"user"_s, u"cpu"_s, u"memory"_s, u"state"_s}));
        const QString windowsMount = itemNames(w, DeviceIds.at(1), u"storage"_s, u"mount"_s).first();
        QCOMPARE(windowsMount, u"C:\\"_s);
        QCOMPARE(itemNames(w, DeviceIds.at(0), u"network"_s, u"name"_s).first(), u"en0"_s);
    }

    // The live keys the overview and the device pages read carry the demo's
    // own figures, with labels that match the storage and network snapshots.
    void liveKeysAgreeWithTheDemoFigures()
    {
        for (int k = 0; k < DeviceIds.size(); ++k) {
            const QString id = DeviceIds.at(k);
            const QList<double> &base = Bases.at(k);

            QCOMPARE(Derivations::latestValue(w, id, MetricKey::CpuUtilization),
                     std::optional<double>(base.at(0)));
            const std::optional<double> memory = Derivations::memoryPercent(w, id);
            QVERIFY(memory);
            // The percentage is allowed a tiny error, since a quotient of byte counts need not
            // meet the base value to the last bit.
            QVERIFY(qAbs(*memory - base.at(1)) < 1e-6);
            QCOMPARE(Derivations::rootVolumePercent(w, id).has_value(), true);
            QVERIFY(qAbs(*Derivations::rootVolumePercent(w, id) - base.at(2)) < 1e-6);
            QCOMPARE(Derivations::hottestTemperatureValue(w, id), std::optional<double>(base.at(3)));

            // Volumes: the storage snapshot's rows, by name and mount.
            const QList<Derivations::StorageVolume> volumes = Derivations::storageVolumes(w, id);
            QCOMPARE(volumes.size(), 2);
            QCOMPARE((QStringList{volumes.at(0).disk, volumes.at(1).disk}),
                     itemNames(w, id, u"storage"_s, u"name"_s));
            QCOMPARE((QStringList{volumes.at(0).mount, volumes.at(1).mount}),
                     itemNames(w, id, u"storage"_s, u"mount"_s));
            // Used and available space must add up exactly, with no reserved remainder.
            for (const Derivations::StorageVolume &v : volumes)
                QCOMPARE(v.used + v.available, v.total);

            // Interfaces: the network snapshot's rows, with counters and a rate.
            QStringList interfaces;
            for (const Derivations::InterfaceTotals &i : Derivations::networkInterfaces(w, id)) {
                interfaces.append(i.name);
                // Only a device whose network base is 0 may show nothing received. Its transmitted
                // counter must still be positive.
                QVERIFY(i.received > 0 || base.at(4) == 0);
                QVERIFY(i.transmitted > 0);
            }
            QStringList expected = itemNames(w, id, u"network"_s, u"name"_s);
            // The totals arrive sorted by name while the snapshot keeps its own row order, so the
            // expected names are sorted first.
            std::sort(expected.begin(), expected.end());
            QCOMPARE(interfaces, expected);

            // The received rate is the demo's own network series (MiB/s) plus the VPN's steady 128 KiB/s.
            const QList<double> rates = Derivations::networkRateSeries(w, id, MetricKey::NetworkReceived);
            const QList<double> own = values(w.seriesOf(id, MetricKey::NetworkReceivedMBps));
            // A rate needs two counter readings, so 36 points give 35 rates.
            QCOMPARE(rates.size(), 35);
            // Rate i covers the step from point i to point i + 1 and is compared with the later
            // one. A value of 1 there means 1048576 + 131072 = 1179648 bytes per second; one byte
            // of deviation is allowed.
            for (int i = 0; i < rates.size(); ++i)
                QVERIFY2(qAbs(rates.at(i) - (own.at(i + 1) * 1048576 + 131072)) < 1.0,
                         qPrintable(QString::number(i)));
            QVERIFY(Derivations::currentNetworkRate(w, id, MetricKey::NetworkTransmitted));

            // Charts: CPU follows the demo's own CPU series (capped at 100), memory its memory series.
            const QList<double> cpu = Derivations::chartValues(w, id, MetricKey::CpuUtilization);
            const QList<double> ownCpu = values(w.seriesOf(id, MetricKey::CpuUsage));
            QCOMPARE(cpu.size(), 36);
            // A raw value of 103.55 must arrive here as 100, while values below the limit pass
            // through unchanged.
            for (int i = 0; i < 36; ++i)
                QCOMPARE(cpu.at(i), std::min(100.0, ownCpu.at(i)));
            const QList<double> memorySeries = Derivations::memoryPercentSeries(w, id);
            const QList<double> ownMemory = values(w.seriesOf(id, MetricKey::MemoryUsage));
            QCOMPARE(memorySeries.size(), 36);
            for (int i = 0; i < 36; ++i)
                QVERIFY(qAbs(memorySeries.at(i) - std::min(100.0, ownMemory.at(i))) < 1e-6);

            // Series points carry the labels of the latest points they continue.
            QSet<QString> seriesInterfaces;
            // Collecting into a set drops the repetitions, since each interface occurs once per
            // point in time.
            for (const SeriesPoint &p : w.seriesOf(id, MetricKey::NetworkTransmitted))
                seriesInterfaces.insert(p.labels.value(u"interface"_s).toString());
            QCOMPARE(seriesInterfaces, QSet<QString>(expected.begin(), expected.end()));
        }
    }

    void smartDisksReportOneFailure()
    {
        int failed = 0;
        for (int k = 0; k < DeviceIds.size(); ++k) {
            const QJsonArray disks = Derivations::smartDisks(w, DeviceIds.at(k));
            QVERIFY(!disks.isEmpty());
            for (const QJsonValue &d : disks) {
                const QJsonObject disk = d.toObject();
                // These checks ask only whether a reading exists; a temperature or hour count of 0
                // would pass.
                QVERIFY(Derivations::smartTemperature(disk));
                QVERIFY(Derivations::smartPowerOnHours(disk));
                QVERIFY(!Derivations::smartDiskLabel(disk).isEmpty());
                // A disk without a verdict fails the test at once. The result is tested for
                // presence first and for its value afterwards, as an optional false must not be
                // mistaken for a missing answer.
                const std::optional<bool> passed = Derivations::smartPassed(disk);
                QVERIFY(passed);
                if (!*passed) {
                    QCOMPARE(k, 2); // Rendernode 02
                    ++failed;
                }
            }
        }
        // Together with the index check in the loop this allows exactly one failing disk, on the
        // third device.
        QCOMPARE(failed, 1);
    }
};

// Needs only a core application, so the test runs without a display.
QTEST_GUILESS_MAIN(TestDemoWorkspace)
#include "tst_demoworkspace.moc"
