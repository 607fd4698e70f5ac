/*
 * Computes device metrics from a profile and a time grid instead of storing samples. Timestamps
 * are turned into grid indices, and small per-metric functions map an index plus the profile's
 * phase to a value, keeping no state between calls. latest() takes one snapshot across the
 * metrics, while series() walks a range of indices for a single key. Both use the same value
 * functions, so a snapshot agrees with the history at its index. The grid's stepMs must be above
 * zero, because the index helpers divide by it.
 */
#include "Telemetry.h"

#include "TimeText.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace {

const QString kCpu = QStringLiteral("cpu.utilization_percent");
const QString kMemoryUsed = QStringLiteral("memory.used_bytes");
const QString kMemoryTotal = QStringLiteral("memory.total_bytes");
const QString kReceived = QStringLiteral("network.received_bytes_total");
const QString kTransmitted = QStringLiteral("network.transmitted_bytes_total");
const QString kTemperature = QStringLiteral("temperature.celsius");

double round2(double value) { return std::round(value * 100.0) / 100.0; }

double cpuAt(const DeviceProfile &p, qint64 i)
{
    // The phase shifts the index so that profiles with different phases do not move in step.
    const double x = double(i + p.phase);
    // Two waves of unrelated frequency hide the repetition. With cpuBase 20 and cpuAmplitude 10
    // the result stays between 7 and 33; the clamp matters only for profiles near 0 or 100.
    return round2(std::clamp(p.cpuBase + std::sin(x * 0.37) * p.cpuAmplitude
                                 + std::cos(x * 1.31) * p.cpuAmplitude * 0.3,
                             0.0, 100.0));
}

double memoryUsedAt(const DeviceProfile &p, qint64 i)
{
    // Usage swings by 0.04 around memoryFraction. A fraction of 0.97 could peak at 1.01, so the
    // upper bound of 0.98 keeps used memory below the total.
    const double fraction
        = std::clamp(p.memoryFraction + 0.04 * std::sin(double(i + p.phase) * 0.21), 0.05, 0.98);
    return std::round(p.memoryTotalBytes * fraction);
}

double temperatureAt(const DeviceProfile &p, qint64 i, double offset)
{
    // The offset moves a sensor by a constant, so sensors of one device rise and fall together, at
    // most 3 degrees from their middle.
    return round2(p.temperatureBase + offset + 3.0 * std::sin(double(i + p.phase) * 0.29));
}

// A byte counter that only grows; the first interface's counters restart
// once, two thirds through the first two hours of the grid.
double counterAt(const DeviceProfile &p, const SeriesGrid &grid, qint64 i, int interfaceIndex, bool transmit)
{
    // Interfaces after the first carry an eighth of the profile's rate.
    const double rate = (transmit ? p.transmitRate : p.receiveRate) / (interfaceIndex == 0 ? 1.0 : 8.0);
    const double stepSeconds = double(grid.stepMs) / 1000.0;
    const int phase = p.phase + interfaceIndex * 3 + (transmit ? 1 : 0);
    // The wobble cannot make the counter fall: the slope of j + 0.8 * sin(0.5 * j) is at least 1 -
    // 0.4 = 0.6. Raising 0.8 to 2 or more would break that.
    auto raw = [&](qint64 j) {
        return rate * stepSeconds * (double(j) + 0.8 * std::sin(0.5 * double(j + phase)));
    };
    // With 120 points the restart falls on index 80. The minimum of 1 keeps index 0 before the
    // restart even for tiny grids.
    const qint64 restart = std::max<qint64>(1, (qint64(grid.points) * 2) / 3);
    // Subtracting raw(restart) makes the first value after the restart exactly 4096, and growth
    // continues from there at the usual rate.
    if (interfaceIndex == 0 && i >= restart)
        return std::floor(raw(i) - raw(restart) + 4096.0);
    // Large starting totals differ by profile, direction and interface, so the counters look as if
    // they had been running long before the grid began.
    const double base
        = 2.0e11 + double(p.phase % 17) * 3.7e10 + (transmit ? 0.0 : 1.3e11) + interfaceIndex * 5.0e9;
    return std::floor(base + raw(i));
}

// Limits how far history reaches: up to now for an online device, up to the last contact for an
// offline one. The first check also guarantees that lastSeenMs holds a value when it is
// dereferenced.
std::optional<qint64> availableUntil(const DeviceProfile &p, qint64 nowMs)
{
    if (!p.lastSeenMs && !p.online)
        return std::nullopt;
    return p.online ? nowMs : *p.lastSeenMs;
}

qint64 indexAtOrBefore(const SeriesGrid &grid, qint64 timeMs)
{
    // Integer division truncates toward zero, so without this check a time just before the origin
    // would give index 0 instead of -1.
    if (timeMs < grid.originMs)
        return -1;
    return (timeMs - grid.originMs) / grid.stepMs;
}

qint64 indexAtOrAfter(const SeriesGrid &grid, qint64 timeMs)
{
    if (timeMs <= grid.originMs)
        return 0;
    // Adding stepMs - 1 rounds up. With origin 0 and step 60000, time 90000 gives 2, while exactly
    // 60000 still gives 1.
    return (timeMs - grid.originMs + grid.stepMs - 1) / grid.stepMs;
}

QJsonObject labels(std::initializer_list<std::pair<QString, QString>> pairs)
{
    QJsonObject object;
    for (const auto &[key, value] : pairs)
        object.insert(key, value);
    return object;
}

QJsonObject latestPoint(const QString &category, const QString &key, double value, const QString &unit,
                        const QJsonObject &pointLabels, const QString &observedAt)
{
    return QJsonObject{{QStringLiteral("category"), category},  {QStringLiteral("metric_key"), key},
                       {QStringLiteral("value"), value},        {QStringLiteral("unit"), unit},
                       {QStringLiteral("labels"), pointLabels}, {QStringLiteral("observed_at"), observedAt}};
}

QJsonObject seriesPoint(qint64 timeMs, double value, const QJsonObject &pointLabels)
{
    // Each point stands for a single sample, so minimum and maximum equal the value.
    return QJsonObject{{QStringLiteral("observed_at"), TimeText::iso(timeMs)},
                       {QStringLiteral("value"), value},
                       {QStringLiteral("minimum"), value},
                       {QStringLiteral("maximum"), value},
                       {QStringLiteral("sample_count"), 1},
                       {QStringLiteral("labels"), pointLabels}};
}

} // namespace

namespace Telemetry {

// Storage and pending-update metrics appear in latest() but have no history, so their keys are
// refused here.
bool isSeriesKey(const QString &key)
{
    return key == kCpu || key == kMemoryUsed || key == kMemoryTotal || key == kReceived || key == kTransmitted
        || key == kTemperature;
}

std::optional<qint64> latestTime(const DeviceProfile &profile, qint64 nowMs)
{
    // An online device's snapshot lags now by its own offset, whereas series() may return points
    // right up to now.
    if (profile.online)
        return nowMs - profile.lastSeenOffsetMs;
    return profile.lastSeenMs;
}

QJsonArray latest(const DeviceProfile &p, const SeriesGrid &grid, qint64 nowMs)
{
    const auto time = latestTime(p, nowMs);
    if (!time)
        return {};
    // A latest time before the grid's origin would give -1; it uses the values of index 0 instead.
    // The points still carry the exact latest time, not the time of the grid index.
    const qint64 i = std::max<qint64>(0, indexAtOrBefore(grid, *time));
    const QString at = TimeText::iso(*time);
    QJsonArray points;
    points.append(latestPoint(QStringLiteral("cpu"), kCpu, cpuAt(p, i), QStringLiteral("percent"), {}, at));
    points.append(latestPoint(QStringLiteral("memory"), kMemoryTotal, p.memoryTotalBytes,
                              QStringLiteral("bytes"), {}, at));
    points.append(latestPoint(QStringLiteral("memory"), kMemoryUsed, memoryUsedAt(p, i),
                              QStringLiteral("bytes"), {}, at));
    for (const Volume &volume : p.volumes) {
        const QJsonObject volumeLabels
            = labels({{QStringLiteral("disk"), volume.disk}, {QStringLiteral("mount"), volume.mount}});
        points.append(latestPoint(QStringLiteral("storage"), QStringLiteral("storage.total_bytes"),
                                  volume.totalBytes, QStringLiteral("bytes"), volumeLabels, at));
        points.append(latestPoint(QStringLiteral("storage"), QStringLiteral("storage.used_bytes"),
                                  volume.usedBytes, QStringLiteral("bytes"), volumeLabels, at));
        points.append(latestPoint(QStringLiteral("storage"), QStringLiteral("storage.available_bytes"),
                                  volume.totalBytes - volume.usedBytes, QStringLiteral("bytes"), volumeLabels,
                                  at));
    }
    points.append(latestPoint(QStringLiteral("temperature"), kTemperature, temperatureAt(p, i, 0),
                              QStringLiteral("celsius"),
                              labels({{QStringLiteral("sensor"), QStringLiteral("cpu_package")}}), at));
    if (p.platform == QLatin1String("linux"))
        points.append(latestPoint(QStringLiteral("temperature"), kTemperature, temperatureAt(p, i, -12),
                                  QStringLiteral("celsius"),
                                  labels({{QStringLiteral("sensor"), QStringLiteral("nvme0")}}), at));
    for (int n = 0; n < p.interfaces.size(); ++n) {
        const QJsonObject interfaceLabels = labels({{QStringLiteral("interface"), p.interfaces.at(n)}});
        points.append(latestPoint(QStringLiteral("network"), kReceived, counterAt(p, grid, i, n, false),
                                  QStringLiteral("bytes"), interfaceLabels, at));
        points.append(latestPoint(QStringLiteral("network"), kTransmitted, counterAt(p, grid, i, n, true),
                                  QStringLiteral("bytes"), interfaceLabels, at));
    }
    points.append(latestPoint(QStringLiteral("os_update"), QStringLiteral("os_update.pending_count"),
                              p.pendingUpdates, QStringLiteral("count"), {}, at));
    return points;
}

QJsonArray series(const DeviceProfile &p, const SeriesGrid &grid, const QString &key, qint64 startMs,
                  qint64 endMs, int limit, qint64 nowMs)
{
    const auto until = availableUntil(p, nowMs);
    if (!until || !isSeriesKey(key) || limit <= 0 || endMs < startMs)
        return {};
    // Rounding the start up and the end down keeps the points inside the requested range. An end
    // before the origin gives last = -1, which the next check turns into an empty result. Nothing
    // here stops at grid.points, so history goes on past it.
    const qint64 first = indexAtOrAfter(grid, startMs);
    const qint64 last = indexAtOrBefore(grid, std::min(endMs, *until));
    if (last < first)
        return {};
    const bool network = key == kReceived || key == kTransmitted;
    // Network keys give one point per interface at each index. The minimum of 1 avoids dividing by
    // zero for a device without interfaces, which then gets an empty array.
    const int perIndex = network ? int(std::max<qsizetype>(1, p.interfaces.size())) : 1;
    // Enough indices for the latest `limit` points; trimmed exactly below.
    const qint64 from = std::max(first, last - qint64(limit) / perIndex - 1);
    QJsonArray points;
    for (qint64 i = from; i <= last; ++i) {
        const qint64 time = grid.originMs + i * grid.stepMs;
        if (network) {
            for (int n = 0; n < p.interfaces.size(); ++n)
                points.append(seriesPoint(time, counterAt(p, grid, i, n, key == kTransmitted),
                                          labels({{QStringLiteral("interface"), p.interfaces.at(n)}})));
        } else if (key == kCpu) {
            points.append(seriesPoint(time, cpuAt(p, i), {}));
        } else if (key == kMemoryUsed) {
            points.append(seriesPoint(time, memoryUsedAt(p, i), {}));
        } else if (key == kMemoryTotal) {
            points.append(seriesPoint(time, p.memoryTotalBytes, {}));
        } else {
            // Only the temperature key can reach this branch, since isSeriesKey() has already
            // refused unknown keys. A new series key needs its own branch above.
            points.append(seriesPoint(time, temperatureAt(p, i, 0),
                                      labels({{QStringLiteral("sensor"), QStringLiteral("cpu_package")}})));
        }
    }
    // With limit 5, two interfaces and last 100, from is 97 and eight points are built. Dropping
    // the three oldest leaves one interface at 98 and both at 99 and 100, so the oldest index may
    // be incomplete.
    while (points.size() > limit)
        points.removeFirst();
    return points;
}

} // namespace Telemetry
