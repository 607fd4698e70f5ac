/*
 * Turns one Workspace into the numbers and row maps of the overview page and keeps no state
 * between calls. The counting has two halves: one reads the devices and their CPU values, the
 * other adds alert counts to the figures handed to it, so a caller can keep the first half and
 * redo only the second. The row builders give capped lists whose map keys must match the role
 * names that the view model passes to its row models. A missing reading travels as an empty
 * optional and ends as null or a dash, not as zero.
 */
#include "app/pages/overview/OverviewFigures.h"

#include "app/pages/shared/AlertSeverity.h"

#include "app/pages/devices/DeviceList.h"

#include "monitoring/AlertTitles.h"
#include "monitoring/Formatters.h"
#include "monitoring/MetricDerivations.h"
#include "monitoring/StorageVolumes.h"
#include "service/Records.h"

#include <QHash>
#include <cmath>

namespace {

const QString Online = QStringLiteral("online");

bool isOnline(const QJsonObject &device)
{
    return Records::str(device, QLatin1StringView("connection_status")) == Online;
}

// Hands QML a null for a missing reading, so that it stays distinct from a measured 0; an invalid
// QVariant would arrive there as undefined instead.
QVariant numberOrNull(const std::optional<double> &value)
{
    return value ? QVariant(*value) : QVariant::fromValue(nullptr);
}

} // namespace

namespace Overview {

OverviewFigures figures(const Workspace &ws) { return withAlertFigures(deviceFigures(ws), ws.alerts); }

OverviewFigures deviceFigures(const Workspace &ws)
{
    OverviewFigures result;
    double cpuSum = 0;
    int cpuCount = 0;
    for (const QJsonObject &device : Records::objects(ws.devices)) {
        ++result.devicesTotal;
        // An offline device counts in the total only: a last reading it may have left in the
        // Workspace stays out of the CPU mean.
        if (!isOnline(device))
            continue;
        ++result.online;
        const std::optional<double> cpu
            = Derivations::latestValue(ws, Records::id(device), QString(MetricKey::CpuUtilization));
        // The mean divides by the devices that gave a value, not by all online ones: three online
        // with readings of 20 and 40 give 60 / 2 = 30.
        if (cpu) {
            cpuSum += *cpu;
            ++cpuCount;
        }
    }
    result.offline = result.devicesTotal - result.online;
    // The guard keeps an empty device list from dividing by zero. 100.0 makes the division a
    // floating-point one: 2 of 3 online is 66.67 and rounds to 67.
    if (result.devicesTotal > 0)
        result.reachability = int(std::lround(100.0 * result.online / result.devicesTotal));
    if (cpuCount > 0)
        result.averageCpu = cpuSum / cpuCount;
    return result;
}

// Adds to the counts it is given instead of setting them, so the figures passed in must not hold
// alert counts yet; feeding a result back in would count the alerts twice. The parameter is a
// copy, so the caller's figures stay as they were.
OverviewFigures withAlertFigures(OverviewFigures figures, const QJsonArray &alerts)
{
    OverviewFigures &result = figures;
    for (const QJsonObject &alert : Records::objects(alerts)) {
        const QString status = Records::str(alert, QLatin1StringView("status"));
        const bool open = status == QLatin1StringView("open");
        // An open critical alert enters both counts, an acknowledged critical one only the active
        // count: one of each gives critical 1 and activeAlerts 2.
        if (open && Records::str(alert, QLatin1StringView("severity")) == QLatin1StringView("critical"))
            ++result.critical;
        if (open || status == QLatin1StringView("acknowledged"))
            ++result.activeAlerts;
    }
    return result;
}

QString greeting(const QString &displayName)
{
    // Without the trim a leading space would make the first section empty: " Anna Berg" must give
    // "Anna".
    const QString first = displayName.trimmed().section(QLatin1Char(' '), 0, 0);
    if (first.isEmpty())
        return QStringLiteral("Guten Morgen.");
    return QStringLiteral("Guten Morgen, %1.").arg(first);
}

// A usage figure as the row's bar shows it: "CPU 31 %", "CPU —".
static QString usageText(const QString &figure, std::optional<double> percent)
{
    return figure + QLatin1Char(' ')
        + (percent ? QString::number(std::lround(*percent)) + QStringLiteral(" %") : QStringLiteral("—"));
}

QList<QVariantMap> deviceRows(const Workspace &ws)
{
    QList<QVariantMap> rows;
    for (const QJsonObject &device : Records::objects(ws.devices)) {
        // Checked before the lookups below, so the telemetry of devices past the limit is not
        // read.
        if (rows.size() == DeviceRowLimit)
            break;
        const QString id = Records::id(device);
        const std::optional<double> cpu
            = Derivations::latestValue(ws, id, QString(MetricKey::CpuUtilization));
        const std::optional<double> memory = Derivations::memoryPercent(ws, id);
        const std::optional<double> storage = Derivations::rootVolumePercent(ws, id);
        // The warning limits are exclusive and compare the unrounded value: a CPU of 80 gives no
        // warning, 80.4 does, though the summary reads "CPU 80 %". A missing reading gives null
        // and no warning.
        rows.append({
            {QStringLiteral("id"), id},
            {QStringLiteral("name"), Records::str(device, QLatin1StringView("name"))},
            {QStringLiteral("hostname"), Records::str(device, QLatin1StringView("hostname"))},
            {QStringLiteral("platform"), Records::str(device, QLatin1StringView("platform"))},
            {QStringLiteral("status"), Records::str(device, QLatin1StringView("connection_status"))},
            {QStringLiteral("cpu"), numberOrNull(cpu)},
            {QStringLiteral("cpuWarning"), cpu && *cpu > CpuWarningAbove},
            {QStringLiteral("memory"), numberOrNull(memory)},
            {QStringLiteral("memoryWarning"), memory && *memory > MemoryWarningAbove},
            {QStringLiteral("storage"), numberOrNull(storage)},
            {QStringLiteral("storageWarning"), storage && *storage > StorageWarningAbove},
            {QStringLiteral("accessibleSummary"),
             QStringList{
                 Records::str(device, QLatin1StringView("name")),
                 Records::str(device, QLatin1StringView("hostname")),
                 DeviceList::connectionLabel(Records::str(device, QLatin1StringView("connection_status"))),
                 usageText(QStringLiteral("CPU"), cpu), usageText(QStringLiteral("RAM"), memory),
                 usageText(QStringLiteral("Speicher"), storage)}
                 .join(QStringLiteral(", "))},
        });
    }
    return rows;
}

// The time comes in as a parameter, so the same Workspace can be turned into rows again later with
// older relative times. The alerts are not sorted here; the limit cuts the list as it stands.
QList<QVariantMap> alertRows(const Workspace &ws, const DeviceIndex &devices, qint64 nowMs)
{
    QList<QVariantMap> rows;
    for (const QJsonObject &alert : Records::objects(ws.alerts)) {
        if (rows.size() == AlertRowLimit)
            break;
        // An alert whose device is not in the index keeps its row and gets a placeholder name.
        const std::optional<QJsonObject> device
            = devices.find(Records::str(alert, QLatin1StringView("device_id")));
        const WireValue severity = alertSeverity(Records::str(alert, QLatin1StringView("severity")));
        rows.append({
            {QStringLiteral("id"), Records::id(alert)},
            {QStringLiteral("severityTone"), severity.tone},
            {QStringLiteral("severityIcon"), severity.icon},
            {QStringLiteral("title"), alertTitle(alert)},
            {QStringLiteral("deviceName"),
             device ? Records::str(*device, QLatin1StringView("name")) : QStringLiteral("Unbekanntes Gerät")},
            {QStringLiteral("timeText"),
             Formatters::formatRelativeTime(Records::optStr(alert, QLatin1StringView("last_triggered_at")),
                                            nowMs)},
        });
    }
    return rows;
}

} // namespace Overview
