// bench-links: tessivo_monitoring
// Cost of the figures the views compute on every redraw: the overview's
// figures for 200 devices and one device's detail tabs, each device with five
// two-hour series of 1000 points. Prints the median time per call.
#include "monitoring/Formatters.h"
#include "monitoring/MetricDerivations.h"
#include "monitoring/NetworkRates.h"
#include "monitoring/SmartReaders.h"
#include "monitoring/StorageVolumes.h"
#include "service/Records.h"

#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

using namespace Derivations;

namespace {

// Enters the figures in two ways: the overview loop runs over this many devices in one call, while
// the detail figures look up one device among them. The label "all 200 devices" in main is plain
// text and has to be changed along with it.
constexpr int DeviceCount = 200;
constexpr int SeriesLength = 1000;
constexpr qint64 Now = 1741176000000; // 2025-03-05T12:00:00Z
// In milliseconds, like Now. Spread over SeriesLength points it gives one sample every 7200 ms.
constexpr qint64 Window = 7200000;

// Pads the number to three digits, so 42 becomes "dev-042". The same string keys the metrics,
// snapshots, modules and series, so all lookups have to go through this function.
QString deviceId(int i) { return QStringLiteral("dev-%1").arg(i, 3, 10, QLatin1Char('0')); }

QJsonObject telemetry(QLatin1StringView key, double value, const QJsonObject &labels = {})
{
    return {{"category", "x"},  {"metric_key", QString(key)},
            {"value", value},   {"unit", "bytes"},
            {"labels", labels}, {"observed_at", Records::writeTimestampMs(Now - 30000)}};
}

// The values shift with i so that devices differ. Device 42 gets 52 % CPU, 6.42e9 of 16e9 bytes of
// memory (about 40 %) and 0 pending updates.
QJsonArray latestValues(int i)
{
    QJsonArray out{telemetry(MetricKey::CpuUtilization, 10 + i % 80),
                   telemetry(MetricKey::MemoryUsed, 6e9 + i * 1e7), telemetry(MetricKey::MemoryTotal, 16e9),
                   telemetry(MetricKey::OsUpdatePendingCount, i % 7)};
    // The root mount is neither first nor last, and the disks are not in name order.
    const char *mounts[][2] = {{"sdb", "/home"}, {"sda", "/"}, {"sdc", "/var"}};
    for (const auto &m : mounts) {
        const QJsonObject labels{{"disk", m[0]}, {"mount", m[1]}};
        // Used and available always add up to the total, because i * 1e8 is added to one and taken
        // from the other: device 42 has 204.2e9 + 307.8e9 = 512e9.
        out.append(telemetry(MetricKey::StorageTotal, 512e9, labels));
        out.append(telemetry(MetricKey::StorageUsed, 200e9 + i * 1e8, labels));
        out.append(telemetry(MetricKey::StorageAvailable, 312e9 - i * 1e8, labels));
    }
    // The last sensor is the hottest on every device. Device 42 reads 42, 45, 48 and 51.
    for (int s = 0; s < 4; ++s)
        out.append(
            telemetry(MetricKey::TemperatureCelsius, 40 + s * 3 + i % 5, {{"sensor", QString::number(s)}}));
    for (const char *iface : {"eth0", "lo", "wlan0"}) {
        out.append(telemetry(MetricKey::NetworkReceived, 1e9 + i, {{"interface", iface}}));
        out.append(telemetry(MetricKey::NetworkTransmitted, 5e8 + i, {{"interface", iface}}));
    }
    return out;
}

// Every device gets the same snapshots. The 200 process rows are what the "200 rows x 6" label in
// main refers to, so the two must change together.
QJsonArray snapshots()
{
    QJsonArray processes;
    for (int p = 0; p < 200; ++p)
        processes.append(QJsonObject{{"name", QStringLiteral("proc-%1").arg(p)},
                                     {"pid", 1000 + p},
                                     {"user", "root"},
                                     {"cpu", p * 0.1},
                                     {"memory", p * 1.5},
                                     {"state", "running"}});
    const QJsonObject disk{{"model_name", "WD Red"},
                           {"device", QJsonObject{{"name", "/dev/sda"}}},
                           {"smart_status", QJsonObject{{"passed", true}}},
                           {"temperature", QJsonObject{{"current", 36}}},
                           {"power_on_time", QJsonObject{{"hours", 12345}}}};
    const auto snap = [](const char *category, const QJsonObject &data) {
        return QJsonObject{
            {"category", category}, {"observed_at", Records::writeTimestampMs(Now - 60000)}, {"data", data}};
    };
    // The pending count of 3 stands beside the metric of the same meaning from latestValues, which
    // is i % 7. The one disk is listed twice so that the loop over SMART disks has two rounds.
    return {snap("process", {{"items", processes}}), snap("os_update", {{"pending_count", 3}}),
            snap("smart", {{"devices", QJsonArray{disk, disk}}})};
}

DeviceSeries series(int i)
{
    // 7200000 / 1000 = 7200 ms without remainder. The points run from Now - Window up to Now -
    // 7200, oldest first.
    const qint64 step = Window / SeriesLength;
    SeriesBuilder cpu, used, total, rx, tx;
    const QJsonObject eth0{{"interface", "eth0"}}, lo{{"interface", "lo"}};
    for (int k = 0; k < SeriesLength; ++k) {
        const qint64 t = Now - Window + k * step;
        cpu.append(SeriesPoint{t, double((k * 7 + i) % 100), 0, 0, 1, {}});
        // Used memory is sampled 3 s after the totals, so every point needs the nearest pairing.
        used.append(SeriesPoint{t + 3000, 6e9 + (k % 50) * 1e7, 0, 0, 1, {}});
        // A used sample lies 3000 ms after the total of the same k and 4200 ms before the next
        // one, so the nearest total is the one with its own k.
        total.append(SeriesPoint{t, 16e9, 0, 0, 1, {}});
        // Two interfaces interleaved, with one counter restart each.
        const double counter = k == 600 || k == 601 ? 0 : 1e6 * k;
        // Even k belongs to eth0 and odd k to lo, so each interface has a point every 14.4 s and
        // its counter grows by 2e6 between them, about 139 kB/s. For eth0 the counter falls from
        // 598e6 at k = 598 to 0 at k = 600, for lo from 599e6 at k = 599 to 0 at k = 601. Rates
        // are only meaningful if the two are kept apart by label.
        rx.append(SeriesPoint{t, counter, 0, 0, 1, k % 2 ? lo : eth0});
        tx.append(SeriesPoint{t, counter / 2, 0, 0, 1, k % 2 ? lo : eth0});
    }
    return {{QString(MetricKey::CpuUtilization), cpu.take()},
            {QString(MetricKey::MemoryUsed), used.take()},
            {QString(MetricKey::MemoryTotal), total.take()},
            {QString(MetricKey::NetworkReceived), rx.take()},
            {QString(MetricKey::NetworkTransmitted), tx.take()}};
}

Workspace syntheticWorkspace()
{
    Workspace ws;
    for (int i = 0; i < DeviceCount; ++i) {
        const QString id = deviceId(i);
        // Every fifth device is offline, which leaves 160 of 200 online. Last contact moves back 7
        // s per device, from Now for the first to 1393 s (about 23 minutes) for the last, so the
        // relative times vary.
        ws.devices.append(QJsonObject{{"id", id},
                                      {"name", id},
                                      {"platform", "linux"},
                                      {"connection_status", i % 5 ? "online" : "offline"},
                                      {"last_seen_at", Records::writeTimestampMs(Now - i * 7000)}});
        ws.metrics.insert(id, latestValues(i));
        ws.snapshots.insert(id, snapshots());
        ws.modules.insert(id, {});
        ws.series.insert(id, series(i));
    }
    return ws;
}

// Every measured body adds something from its results here and main prints the sum, so the
// compiler cannot drop the calls as unused.
double sink = 0;

// Median over `rounds` of the mean time per call over `calls` calls, in µs.
void measure(const char *name, int calls, const std::function<void()> &body)
{
    using Clock = std::chrono::steady_clock;
    // Odd, so that after sorting perCall[rounds / 2] is the true middle value, the fifth of nine.
    constexpr int rounds = 9;
    body(); // warm-up
    std::vector<double> perCall;
    for (int r = 0; r < rounds; ++r) {
        // The clock is read once per round and not once per call, which keeps its own cost out of
        // figures of a few microseconds or less.
        const auto start = Clock::now();
        for (int c = 0; c < calls; ++c)
            body();
        const std::chrono::duration<double, std::micro> spent = Clock::now() - start;
        perCall.push_back(spent.count() / calls);
    }
    std::sort(perCall.begin(), perCall.end());
    std::printf("%-52s %10.1f µs/call (min %.1f, max %.1f)\n", name, perCall[rounds / 2], perCall.front(),
                perCall.back());
}

void overviewFigures(const Workspace &ws)
{
    // Summary cards and the usage bars of every device row.
    int online = 0, withCpu = 0;
    double cpuSum = 0;
    for (const QJsonValue &v : ws.devices) {
        const QJsonObject device = v.toObject();
        const QString id = Records::id(device);
        const bool isOnline = device.value("connection_status").toString() == QLatin1String("online");
        online += isOnline;
        const auto cpu = latestValue(ws, id, QString(MetricKey::CpuUtilization));
        // Offline devices and those without a CPU value stay out of the average, so its divisor is
        // withCpu and not online.
        if (isOnline && cpu) {
            cpuSum += *cpu;
            ++withCpu;
        }
        sink += cpu.value_or(0) + memoryPercent(ws, id).value_or(0) + rootVolumePercent(ws, id).value_or(0);
        sink
            += Formatters::formatRelativeTime(Records::optStr(device, QLatin1StringView("last_seen_at")), Now)
                   .size();
    }
    // Without the check, a workspace with no online CPU value would divide zero by zero and turn
    // the checksum into NaN for the rest of the run.
    sink += online + (withCpu ? cpuSum / withCpu : 0);
}

// Calls what the tabs of one device need in one go, so the measured time is the sum over all tabs,
// not the cost of showing one. Text results count by their length, missing numbers as 0.
void detailFigures(const Workspace &ws, const QString &id)
{
    using Formatters::formatValue;
    namespace Unit = Formatters::Unit;
    // Overview tab.
    sink += formatValue(latestValue(ws, id, QString(MetricKey::CpuUtilization)), Unit::Percent).size();
    sink += chartValues(ws, id, QString(MetricKey::CpuUtilization)).size();
    sink += formatValue(memoryPercent(ws, id), Unit::Percent).size();
    sink += memoryPercentSeries(ws, id).size();
    sink += formatValue(rootVolumePercent(ws, id), Unit::Percent).size();
    sink += formatValue(hottestTemperatureValue(ws, id), Unit::Celsius).size();
    sink += pendingUpdateCount(ws, id).value_or(0);
    // Storage tab.
    for (const StorageVolume &v : storageVolumes(ws, id))
        sink += formatValue(v.used, Unit::Bytes).size() + formatValue(v.available, Unit::Bytes).size();
    for (const QJsonValue &disk : smartDisks(ws, id)) {
        const QJsonObject d = disk.toObject();
        sink += smartDiskLabel(d).size() + smartPassed(d).value_or(false) + smartTemperature(d).value_or(0)
            + smartPowerOnHours(d).value_or(0);
    }
    // Performance and network tabs.
    for (const QString &key : {QString(MetricKey::NetworkReceived), QString(MetricKey::NetworkTransmitted)}) {
        sink += networkRateSeries(ws, id, key).size();
        sink += formatValue(currentNetworkRate(ws, id, key), Unit::BytesPerSecond).size();
    }
    for (const InterfaceTotals &t : networkInterfaces(ws, id))
        sink += formatValue(t.received, Unit::Bytes).size() + formatValue(t.transmitted, Unit::Bytes).size();
}

// The column names are the keys that snapshots() writes into each process row. One call makes 200
// x 6 = 1200 cell texts.
void processTable(const Workspace &ws, const QString &id)
{
    for (const QJsonValue &row : snapshotRows(ws, id, QString(SnapshotCategory::Process))) {
        const QJsonObject r = row.toObject();
        for (const char *column : {"name", "pid", "user", "cpu", "memory", "state"})
            sink += cellText(r.value(QLatin1StringView(column))).size();
    }
}

} // namespace

int main()
{
    // Built once, ahead of all timing, and const, so every measurement reads the same data.
    const Workspace ws = syntheticWorkspace();
    const QString one = deviceId(42);
    std::printf("%d devices, 5 series x %d points each\n", DeviceCount, SeriesLength);
    // The call counts rise as the bodies get cheaper, so that a round stays long enough to time.
    // With the warm-up, this body runs 9 x 50 + 1 = 451 times.
    measure("overview figures, all 200 devices", 50, [&] { overviewFigures(ws); });
    measure("detail figures, one device (all tabs)", 200, [&] { detailFigures(ws, one); });
    // The indented lines time single parts of the two totals above, so they must not be added to
    // them.
    measure("  memoryPercentSeries (nearest pairing)", 200,
            [&] { sink += memoryPercentSeries(ws, one).size(); });
    measure("  networkRateSeries (two interfaces)", 200,
            [&] { sink += networkRateSeries(ws, one, QString(MetricKey::NetworkReceived)).size(); });
    measure("  chartValues (cpu)", 2000,
            [&] { sink += chartValues(ws, one, QString(MetricKey::CpuUtilization)).size(); });
    measure("  storageVolumes (3 volumes)", 2000, [&] { sink += storageVolumes(ws, one).size(); });
    // Index 42 is the same device as `one`, last seen 294 s before Now. Reading the field here
    // keeps the lookup out of the time measured for the formatting.
    const auto lastSeen = Records::optStr(ws.devices.at(42).toObject(), QLatin1StringView("last_seen_at"));
    measure("  formatRelativeTime (one device)", 20000,
            [&] { sink += Formatters::formatRelativeTime(lastSeen, Now).size(); });
    measure("  memoryPercent + rootVolumePercent (one device)", 20000,
            [&] { sink += memoryPercent(ws, one).value_or(0) + rootVolumePercent(ws, one).value_or(0); });
    measure("process table cell texts (200 rows x 6)", 200, [&] { processTable(ws, one); });
    // %g shows six significant digits, so small differences in the sum do not appear.
    std::printf("(checksum %g)\n", sink);
    return 0;
}
