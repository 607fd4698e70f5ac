/*
 * Turns a device's profile into its latest values and its short histories. The latest points take
 * the profile's figures directly, while the shapes hand the same figures to the generator as the
 * base, so each history moves around the value shown as latest. The position k is used with at(),
 * so it must be a valid index into deviceProfiles().
 */
#include "demo/DemoTelemetry.h"

#include "demo/DemoSeries.h"
#include "service/Records.h"

using namespace Qt::StringLiterals;

namespace Demo {

SeriesShape cpuShape(int k)
{
    const DeviceProfile &p = deviceProfiles().at(k);
    // The generator multiplies both of its waves by the amplitude, so 0 leaves just the base. The
    // phase shifts the curve per device and, with the offsets below, per metric.
    return {p.cpuPercent, p.online ? 13.0 : 0.0, double(k)};
}

SeriesShape memoryShape(int k)
{
    const DeviceProfile &p = deviceProfiles().at(k);
    return {p.memoryPercent, p.online ? 5.0 : 0.0, double(k + 2)};
}

SeriesShape networkShape(int k)
{
    const DeviceProfile &p = deviceProfiles().at(k);
    // The swing can reach 5.28 below the base; the generator cuts it at 0 for small bases.
    return {p.networkMegabytesPerSecond, 4.0, double(k + 5)};
}

QJsonObject telemetryPoint(const QString &category, const QString &metricKey, double value,
                           const QString &unit, const QString &observedAt, const QJsonObject &labels)
{
    return QJsonObject{
        {u"category"_s, category}, {u"metric_key"_s, metricKey}, {u"value"_s, value},
        {u"unit"_s, unit},         {u"labels"_s, labels},        {u"observed_at"_s, observedAt},
    };
}

QJsonArray ownLatestPoints(int k, qint64 T)
{
    const DeviceProfile &p = deviceProfiles().at(k);
    // One timestamp serves all the points, so they read as a single contact.
    const QString at = observedAt(p, T);
    return QJsonArray{
        telemetryPoint(u"cpu"_s, MetricKey::CpuUsage, p.cpuPercent, u"percent"_s, at),
        telemetryPoint(u"memory"_s, MetricKey::MemoryUsage, p.memoryPercent, u"percent"_s, at),
        telemetryPoint(u"storage"_s, MetricKey::StorageUsage, p.storagePercent, u"percent"_s, at),
        telemetryPoint(u"temperature"_s, MetricKey::TemperaturePackage, p.temperatureCelsius, u"celsius"_s,
                       at),
        telemetryPoint(u"network"_s, MetricKey::NetworkReceivedMBps, p.networkMegabytesPerSecond, u"MB/s"_s,
                       at),
        telemetryPoint(u"uptime"_s, MetricKey::UptimeSeconds, p.uptimeSeconds, u"seconds"_s, at),
    };
}

DeviceSeries ownSeries(int k, qint64 T)
{
    const auto make = [T](const SeriesShape &s) { return generatedSeries(T, s.base, s.amplitude, s.phase); };
    DeviceSeries out;
    out.insert(MetricKey::CpuUsage, make(cpuShape(k)));
    out.insert(MetricKey::MemoryUsage, make(memoryShape(k)));
    out.insert(MetricKey::NetworkReceivedMBps, make(networkShape(k)));
    return out;
}

} // namespace Demo
