/*
 * Makes a device's live figures: the latest points, the series behind the charts and the SMART
 * snapshot. Base values come from the device profile, memory sizes and disks from a table in this
 * file, and the curves from the shape functions of the demo series. Network traffic is given as
 * growing byte counters, and both the latest points and the series take them from
 * interfaceCounters(), so the two agree. The parameter k is the device's position in
 * deviceProfiles() throughout.
 */
#include "demo/DemoLiveTelemetry.h"

#include "demo/DemoDevices.h"
#include "demo/DemoInventory.h"
#include "demo/DemoSeries.h"
#include "demo/DemoTelemetry.h"
#include "service/Records.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace Demo {
namespace {

constexpr double KiB = 1024.0;
constexpr double MiB = 1024.0 * 1024.0;
constexpr double GiB = 1024.0 * 1024.0 * 1024.0;
// Sent traffic as a share of received traffic: 12.5 MB/s received gives 3.2 MB/s sent, the pair
// shown in the network snapshot.
constexpr double SendShare = 0.256;
constexpr double VpnReceived = 128 * KiB;
constexpr double VpnSent = 86 * KiB;
// Turns a rate per second into the bytes of one series step.
constexpr double StepSeconds = SeriesStepMs / 1000.0;

struct SmartDisk {
    QString model;
    QString device;
    bool passed;
    double temperature;
    double powerOnHours;
};

struct Hardware {
    double memoryGigabytes;
    QList<SmartDisk> disks;
};

const Hardware &hardware(int k)
{
    // Row k belongs to the device at position k, so this table must keep the length and order of
    // deviceProfiles(). Each row holds the memory in gigabytes, then the disks. The third device
    // has a disk that did not pass its self-assessment, so the failed state can be shown.
    static const QList<Hardware> table{
        {64, {{u"APPLE SSD AP1024Z"_s, u"disk0"_s, true, 36, 2410}}},
        {32, {{u"Samsung SSD 990 PRO 1TB"_s, u"/dev/nvme0"_s, true, 41, 1815}}},
        {128,
         {{u"Samsung SSD 980 PRO 2TB"_s, u"/dev/nvme0"_s, true, 47, 3904},
          {u"WDC WD40EFRX-68N32N0"_s, u"/dev/sda"_s, false, 52, 31268}}},
        {256,
         {{u"Micron 7450 PRO 1.92TB"_s, u"/dev/nvme0n1"_s, true, 44, 6012},
          {u"Micron 7450 PRO 1.92TB"_s, u"/dev/nvme1n1"_s, true, 45, 6012}}},
        {16, {{u"APPLE SSD AP0512Z"_s, u"disk0"_s, true, 33, 1086}}},
        {8, {{u"Crucial MX500 500GB"_s, u"/dev/sda"_s, true, 31, 38140}}},
    };
    return table.at(k);
}

double memoryTotal(int k) { return hardware(k).memoryGigabytes * GiB; }

QList<double> generated(const SeriesShape &s) { return seriesValues(s.base, s.amplitude, s.phase); }

// Byte counter readings at the series' times for per-point rates (bytes/s).
QList<double> counterReadings(double start, const QList<double> &rates)
{
    // Point i is the sum of the start and the increments up to i, and the first rate is not used.
    // With start 1000 and rates 10, 20 and 30 the readings are 1000, then 20 steps' worth more,
    // then 30 more per second of the next step.
    QList<double> readings;
    readings.reserve(rates.size());
    double reading = std::round(start);
    for (int i = 0; i < rates.size(); ++i) {
        // Rounding each increment keeps the readings whole, as byte counts are. With rates of zero
        // or more the counter never falls, so the difference of two neighbours gives the rate
        // back.
        if (i > 0)
            reading += std::round(rates.at(i) * StepSeconds);
        readings.append(reading);
    }
    return readings;
}

struct InterfaceCounters {
    QString name;
    QList<double> received;
    QList<double> transmitted;
};

QList<InterfaceCounters> interfaceCounters(int k)
{
    const DeviceProfile &p = deviceProfiles().at(k);
    const QList<double> mib = generated(networkShape(k));
    QList<double> received, sent;
    for (double v : mib) {
        received.append(v * MiB);
        sent.append(v * MiB * SendShare);
    }
    // Readings since boot: as if the base rate had run for a third of the uptime.
    const double since = p.uptimeSeconds / 3.0;
    // The start has to come from the base rate, not from the curve. For the first device 778800 s
    // of uptime give 259600 s, which at 12.5 MiB/s makes 3245000 MiB before the series begins. A
    // base rate of 0 starts the primary counters at 0.
    const double base = p.networkMegabytesPerSecond * MiB;
    return {
        {primaryInterface(p), counterReadings(base * since, received),
         counterReadings(base * SendShare * since, sent)},
        {VpnInterface, counterReadings(VpnReceived * since, QList<double>(SeriesLength, VpnReceived)),
         counterReadings(VpnSent * since, QList<double>(SeriesLength, VpnSent))},
    };
}

QJsonObject interfaceLabel(const QString &name) { return QJsonObject{{u"interface"_s, name}}; }

// One series list with the interfaces' points interleaved by time, as the
// service answers a counter series.
SeriesList interleaved(qint64 T, const QList<InterfaceCounters> &interfaces, bool received)
{
    QList<SeriesList> perInterface;
    for (const InterfaceCounters &c : interfaces)
        perInterface.append(seriesAt(T, received ? c.received : c.transmitted, interfaceLabel(c.name)));
    SeriesBuilder out;
    out.reserve(SeriesLength * interfaces.size());
    // Time is the outer loop: both interfaces at the first time, then both at the second.
    // SeriesLength points are read from each list, so neither may be shorter.
    for (int i = 0; i < SeriesLength; ++i)
        for (const SeriesList &list : perInterface)
            out.append(list.at(i));
    return out.take();
}

} // namespace

QJsonArray liveLatestPoints(int k, qint64 T)
{
    const DeviceProfile &p = deviceProfiles().at(k);
    const QString at = observedAt(p, T);
    QJsonArray points;

    points.append(
        telemetryPoint(u"cpu"_s, MetricKey::CpuUtilization, std::min(100.0, p.cpuPercent), u"percent"_s, at));

    const double total = memoryTotal(k);
    // Percentages become bytes: 54 percent of 64 GiB is 34.56 GiB, rounded to a whole byte.
    points.append(telemetryPoint(u"memory"_s, MetricKey::MemoryUsed,
                                 std::round(total * p.memoryPercent / 100), u"bytes"_s, at));
    points.append(telemetryPoint(u"memory"_s, MetricKey::MemoryTotal, total, u"bytes"_s, at));

    const QList<VolumeSpec> volumeList = volumes(p);
    for (int v = 0; v < volumeList.size(); ++v) {
        const VolumeSpec &volume = volumeList.at(v);
        const double capacity = volume.totalGigabytes * GiB;
        // The first volume follows the device's storage percentage, so 68 percent of 512 GiB gives
        // 348.16 GiB. Later volumes keep the used size from their specification.
        const double used
            = v == 0 ? std::round(capacity * p.storagePercent / 100) : volume.usedGigabytes * GiB;
        const QJsonObject labels{{u"disk"_s, volume.name}, {u"mount"_s, volume.mount}};
        points.append(
            telemetryPoint(u"storage"_s, MetricKey::StorageTotal, capacity, u"bytes"_s, at, labels));
        points.append(telemetryPoint(u"storage"_s, MetricKey::StorageUsed, used, u"bytes"_s, at, labels));
        // Derived by subtraction, so used and available always add up to the capacity.
        points.append(telemetryPoint(u"storage"_s, MetricKey::StorageAvailable, capacity - used, u"bytes"_s,
                                     at, labels));
    }

    points.append(telemetryPoint(u"temperature"_s, MetricKey::TemperatureCelsius, p.temperatureCelsius,
                                 u"celsius"_s, at, QJsonObject{{u"sensor"_s, u"cpu_package"_s}}));
    // The board sensor is derived from the CPU one: 58 degrees times 0.7 is 40.6, rounded to 41.
    // The sensor label tells the two points apart, as they share one metric key.
    points.append(telemetryPoint(u"temperature"_s, MetricKey::TemperatureCelsius,
                                 std::round(p.temperatureCelsius * 0.7), u"celsius"_s, at,
                                 QJsonObject{{u"sensor"_s, u"board"_s}}));

    for (const InterfaceCounters &c : interfaceCounters(k)) {
        // The last reading is also the final value of the series from liveSeries(), so the latest
        // figure and the end of the chart match.
        points.append(telemetryPoint(u"network"_s, MetricKey::NetworkReceived, c.received.last(), u"bytes"_s,
                                     at, interfaceLabel(c.name)));
        points.append(telemetryPoint(u"network"_s, MetricKey::NetworkTransmitted, c.transmitted.last(),
                                     u"bytes"_s, at, interfaceLabel(c.name)));
    }
    return points;
}

DeviceSeries liveSeries(int k, qint64 T)
{
    DeviceSeries out;

    // The generated curve swings around the base and could pass 100, so each value is capped.
    QList<double> cpu = generated(cpuShape(k));
    for (double &v : cpu)
        v = std::min(100.0, v);
    out.insert(MetricKey::CpuUtilization, seriesAt(T, cpu));

    const double total = memoryTotal(k);
    QList<double> used = generated(memoryShape(k));
    // The curve is in percent and is changed in place to bytes, the unit of the total series it is
    // shown against.
    for (double &v : used)
        v = std::round(total * v / 100);
    out.insert(MetricKey::MemoryUsed, seriesAt(T, used));
    out.insert(MetricKey::MemoryTotal, seriesAt(T, QList<double>(SeriesLength, total)));

    const QList<InterfaceCounters> counters = interfaceCounters(k);
    out.insert(MetricKey::NetworkReceived, interleaved(T, counters, true));
    out.insert(MetricKey::NetworkTransmitted, interleaved(T, counters, false));
    return out;
}

QJsonObject smartSnapshot(int k, qint64 T)
{
    // The nesting, such as smart_status.passed and power_on_time.hours, is that of smartctl's JSON
    // output, so flattening it would change what a reader of that format finds.
    QJsonArray disks;
    for (const SmartDisk &d : hardware(k).disks)
        disks.append(QJsonObject{
            {u"model_name"_s, d.model},
            {u"device"_s, QJsonObject{{u"name"_s, d.device}}},
            {u"smart_status"_s, QJsonObject{{u"passed"_s, d.passed}}},
            {u"temperature"_s, QJsonObject{{u"current"_s, d.temperature}}},
            {u"power_on_time"_s, QJsonObject{{u"hours"_s, d.powerOnHours}}},
        });
    return QJsonObject{
        {u"category"_s, SnapshotCategory::Smart},
        {u"observed_at"_s, observedAt(deviceProfiles().at(k), T)},
        {u"data"_s, QJsonObject{{u"devices"_s, disks}}},
    };
}

} // namespace Demo
