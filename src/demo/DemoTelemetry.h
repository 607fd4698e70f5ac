#pragma once

#include "demo/DemoDevices.h"
#include "service/Workspace.h"

#include <QJsonArray>

// The demo's own telemetry: six latest values and three series per device,
// under the demo's own keys (cpu.usage_percent, memory.usage_percent, ...).
// The live keys that the pages read are added by DemoLiveTelemetry from the
// same shapes, so both sets tell the same story.
namespace Demo {

// Parameters of the series generator for one metric of one device.
struct SeriesShape {
    double base = 0;
    double amplitude = 0;
    double phase = 0;
};

// k is the device's position in deviceProfiles(). Offline devices keep a flat
// CPU and memory line; the network swing stays for every device.
SeriesShape cpuShape(int k);
SeriesShape memoryShape(int k);
SeriesShape networkShape(int k);

QJsonArray ownLatestPoints(int k, qint64 timeBaseMs);
DeviceSeries ownSeries(int k, qint64 timeBaseMs);

// One TelemetryPoint as the service lists it.
QJsonObject telemetryPoint(const QString &category, const QString &metricKey, double value,
                           const QString &unit, const QString &observedAt, const QJsonObject &labels = {});

} // namespace Demo
