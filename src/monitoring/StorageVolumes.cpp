/*
 * Turns a device's metric points into capacity figures per volume. One pass sorts the points into
 * totals, used and available values; each total then finds its partners by the raw disk and mount
 * labels, and a figure without a usable point is worked out from the others. The root percentage
 * is read from the finished list, so both entry points follow the same rules.
 */
#include "monitoring/StorageVolumes.h"

#include "monitoring/DerivationSupport.h"
#include "monitoring/MetricDerivations.h"
#include "service/Records.h"

#include <QSet>
#include <algorithm>
#include <cmath>

namespace Derivations {

namespace {

const QLatin1StringView DiskLabel{"disk"};
const QLatin1StringView MountLabel{"mount"};

// The first point whose raw `disk` and `mount` labels equal the given ones;
// an absent label matches only an absent label.
const QJsonObject *matching(const QList<QJsonObject> &points, const QJsonValue &disk, const QJsonValue &mount)
{
    // The result points into `points`, so the list must stay alive and unchanged while it is used.
    for (const QJsonObject &point : points)
        if (detail::label(point, DiskLabel) == disk && detail::label(point, MountLabel) == mount)
            return &point;
    return nullptr;
}

QString labelText(const QJsonValue &label, const QString &fallback)
{
    return label.isString() ? label.toString() : fallback;
}

} // namespace

QList<StorageVolume> storageVolumes(const Workspace &ws, const QString &deviceId)
{
    // latestPoints of the three keys, gathered in one pass over the list.
    QList<QJsonObject> totals, usedPoints, availablePoints;
    for (const QJsonValue &v : ws.metrics.value(deviceId)) {
        const QJsonObject point = v.toObject();
        const QString key = point.value(QLatin1StringView("metric_key")).toString();
        if (key == MetricKey::StorageTotal)
            totals.append(point);
        else if (key == MetricKey::StorageUsed)
            usedPoints.append(point);
        else if (key == MetricKey::StorageAvailable)
            availablePoints.append(point);
    }

    QList<StorageVolume> volumes;
    QSet<QString> seen;
    for (const QJsonObject &totalPoint : totals) {
        const QJsonValue diskLabel = detail::label(totalPoint, DiskLabel);
        const QJsonValue mountLabel = detail::label(totalPoint, MountLabel);

        StorageVolume v;
        v.disk = labelText(diskLabel, QStringLiteral("Unbekannt"));
        v.mount = labelText(mountLabel, QStringLiteral("—"));
        v.key = v.disk + QLatin1Char(':') + v.mount;
        // Partners are matched by raw labels, but duplicates are judged by the shown key: two
        // totals at "/" without a disk label both become "Unbekannt:/", and the first one stays.
        if (seen.contains(v.key))
            continue;
        seen.insert(v.key);

        // A total that is not a number counts as nothing installed.
        v.total = detail::numberOf(totalPoint.value(QLatin1StringView("value"))).value_or(0);
        const QJsonObject *usedPoint = matching(usedPoints, diskLabel, mountLabel);
        const QJsonObject *availablePoint = matching(availablePoints, diskLabel, mountLabel);
        const auto usedValue
            = usedPoint ? detail::numberOf(usedPoint->value(QLatin1StringView("value"))) : std::nullopt;
        const auto availableValue = availablePoint
            ? detail::numberOf(availablePoint->value(QLatin1StringView("value")))
            : std::nullopt;

        // With total 100, available 30 and no used value, used becomes 70. With neither value,
        // used equals the total. The lower bound of 0 covers an available value above the total.
        v.used = usedValue ? *usedValue : std::max(0.0, v.total - availableValue.value_or(0));
        // Needs `v.used` from the step before: total 100 and used 40 give 60, while used 120 gives
        // 0 instead of -20.
        v.available = availableValue ? *availableValue : std::max(0.0, v.total - v.used);
        v.percent = percentOf(v.used, v.total).value_or(0);
        volumes.append(v);
    }
    return volumes;
}

std::optional<double> rootVolumePercent(const Workspace &ws, const QString &deviceId)
{
    const QList<StorageVolume> volumes = storageVolumes(ws, deviceId);
    if (volumes.isEmpty())
        return std::nullopt;
    // Compares the mount text after the fallback, so a volume without a mount label never counts
    // as root.
    for (const StorageVolume &v : volumes)
        if (v.mount == QLatin1String("/"))
            return v.percent;
    return volumes.first().percent;
}

} // namespace Derivations
