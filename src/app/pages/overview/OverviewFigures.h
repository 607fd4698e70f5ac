#pragma once

#include "service/DeviceIndex.h"
#include "service/Workspace.h"

#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

// What the overview page shows, read from one Workspace. Pure, so every
// figure is tested without a view.
struct OverviewFigures {
    int devicesTotal = 0;
    int online = 0;
    int offline = 0; // never-connected devices included
    int critical = 0; // open critical alerts
    int activeAlerts = 0; // open or acknowledged, any severity
    int reachability = 0; // whole per cent, 0 without devices
    std::optional<double> averageCpu; // over online devices that report a value
};

namespace Overview {

inline constexpr int DeviceRowLimit = 5;
inline constexpr int AlertRowLimit = 4;
inline constexpr double CpuWarningAbove = 80;
inline constexpr double MemoryWarningAbove = 85;
inline constexpr double StorageWarningAbove = 85;

OverviewFigures figures(const Workspace &ws);
// The figures of the devices alone (their telemetry included; no alert
// counted), and those figures with the alert counts of `alerts` added:
// figures(ws) is withAlertFigures(deviceFigures(ws), ws.alerts).
OverviewFigures deviceFigures(const Workspace &ws);
OverviewFigures withAlertFigures(OverviewFigures figures, const QJsonArray &alerts);

// "Guten Morgen, Anna." from the first word of the display name; a name
// without any word greets without the comma rather than with a stray ", .".
QString greeting(const QString &displayName);

// The first five devices in Workspace order: id, name, hostname, platform,
// status, cpu/memory/storage (a number or null) and their warning flags.
QList<QVariantMap> deviceRows(const Workspace &ws);

// The first four alerts in list order: id, severity, title, deviceName, timeText;
// `devices` indexes the Workspace's devices.
QList<QVariantMap> alertRows(const Workspace &ws, const DeviceIndex &devices, qint64 nowMs);

} // namespace Overview
