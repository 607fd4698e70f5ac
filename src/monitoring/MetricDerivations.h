#pragma once

#include "service/Workspace.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <optional>

// The figures that the monitoring views show about one device, derived from
// the raw telemetry of a Workspace. Pure functions, computed on every redraw:
// no state, no errors. A missing value is std::nullopt (printed as "—"); a
// chart series with fewer than two usable values is the placeholder series.
//
// Storage volumes, network figures and SMART readers live in
// StorageVolumes.h, NetworkRates.h and SmartReaders.h.
namespace Derivations {

// [0, 0]: lets a chart always draw a flat line along the bottom.
QList<double> placeholderSeries();

// --- plain readers ---------------------------------------------------------

// Every TelemetryPoint of the device with that `metric_key`, in list order.
QList<QJsonObject> latestPoints(const Workspace &ws, const QString &deviceId, const QString &metricKey);
// The first of latestPoints, or none.
std::optional<QJsonObject> latestPoint(const Workspace &ws, const QString &deviceId,
                                       const QString &metricKey);
// The `value` of latestPoint when it is a number, or none.
std::optional<double> latestValue(const Workspace &ws, const QString &deviceId, const QString &metricKey);
// The device's series for that key; empty when absent.
SeriesList seriesPoints(const Workspace &ws, const QString &deviceId, const QString &metricKey);
// The series' values in list order when there are more than one, else the placeholder.
QList<double> chartValues(const Workspace &ws, const QString &deviceId, const QString &metricKey);

// The first Snapshot of the device with that `category`, or none.
std::optional<QJsonObject> snapshotOf(const Workspace &ws, const QString &deviceId, const QString &category);
// The `items` of that snapshot's `data` (only entries that are objects or
// lists); empty when there is no such list.
QJsonArray snapshotRows(const Workspace &ws, const QString &deviceId, const QString &category);
// Display text of one table cell: "—" for absent/null, text unchanged,
// numbers in plain form (18.4, 846), true/false, lists and maps as compact JSON.
QString cellText(const QJsonValue &value);

// --- figures -----------------------------------------------------------------

// part / whole * 100 clamped to 0..100; none when either is not finite or whole <= 0.
std::optional<double> percentOf(double part, double whole);
// Used over total memory from the latest values.
std::optional<double> memoryPercent(const Workspace &ws, const QString &deviceId);
// Used over total memory along the series window; each used point is paired
// with the total point of the same time, else with the nearest one.
QList<double> memoryPercentSeries(const Workspace &ws, const QString &deviceId);
// The `temperature.celsius` point with the highest value (the earlier on a tie).
std::optional<QJsonObject> hottestTemperature(const Workspace &ws, const QString &deviceId);
// The `value` of hottestTemperature.
std::optional<double> hottestTemperatureValue(const Workspace &ws, const QString &deviceId);
// `pending_count` of the os_update snapshot when it is a number, else the
// latest `os_update.pending_count` value, else none.
std::optional<double> pendingUpdateCount(const Workspace &ws, const QString &deviceId);

} // namespace Derivations
