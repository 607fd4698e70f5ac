#pragma once

#include "State.h"

#include <QJsonArray>
#include <QJsonObject>

// Telemetry computed from a device profile: the same grid index always gives
// the same value, so repeated requests agree with each other.
namespace Telemetry {

// The time of the device's latest values, or none for a device that never connected.
std::optional<qint64> latestTime(const DeviceProfile &profile, qint64 nowMs);

QJsonArray latest(const DeviceProfile &profile, const SeriesGrid &grid, qint64 nowMs);

// Points of one metric inside [startMs, endMs], ascending; when more than
// limit match, the latest limit. Unknown keys give no points.
QJsonArray series(const DeviceProfile &profile, const SeriesGrid &grid, const QString &metricKey,
                  qint64 startMs, qint64 endMs, int limit, qint64 nowMs);

bool isSeriesKey(const QString &metricKey);

} // namespace Telemetry
