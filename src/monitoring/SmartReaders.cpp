/*
 * Reads disk entries from a device's SMART snapshot. smartDisks supplies the list, and the other
 * readers each take one disk object and pick a field through nested, which checks the shape on the
 * way. A field that is absent or of the wrong type becomes none, or for the label the next
 * candidate text.
 */
#include "monitoring/SmartReaders.h"

#include "monitoring/MetricDerivations.h"
#include "service/Records.h"

namespace Derivations {

namespace {

// The member `member` of the nested map `map`; undefined unless `map` is a map.
QJsonValue nested(const QJsonObject &disk, QLatin1StringView map, QLatin1StringView member)
{
    const QJsonValue inner = disk.value(map);
    return inner.isObject() ? inner.toObject().value(member) : QJsonValue(QJsonValue::Undefined);
}

std::optional<double> nestedNumber(const QJsonObject &disk, QLatin1StringView map, QLatin1StringView member)
{
    const QJsonValue v = nested(disk, map, member);
    // Only a JSON number counts: 41 is returned, the text "41" gives none.
    if (v.isDouble())
        return v.toDouble();
    return std::nullopt;
}

} // namespace

QJsonArray smartDisks(const Workspace &ws, const QString &deviceId)
{
    const auto snapshot = snapshotOf(ws, deviceId, QString(SnapshotCategory::Smart));
    if (!snapshot)
        return {};
    const QJsonValue devices
        = Records::obj(*snapshot, QLatin1StringView("data")).value(QLatin1StringView("devices"));
    QJsonArray disks;
    // Anything but a list reads as empty here, so the result is then an empty array.
    for (const QJsonValue &disk : devices.toArray())
        if (disk.isObject() || disk.isArray())
            disks.append(disk);
    return disks;
}

std::optional<bool> smartPassed(const QJsonObject &disk)
{
    const QJsonValue v = nested(disk, QLatin1StringView("smart_status"), QLatin1StringView("passed"));
    // The type test keeps "unknown" apart from "failed": toBool alone would return false for a
    // missing field.
    if (v.isBool())
        return v.toBool();
    return std::nullopt;
}

std::optional<double> smartTemperature(const QJsonObject &disk)
{
    return nestedNumber(disk, QLatin1StringView("temperature"), QLatin1StringView("current"));
}

std::optional<double> smartPowerOnHours(const QJsonObject &disk)
{
    return nestedNumber(disk, QLatin1StringView("power_on_time"), QLatin1StringView("hours"));
}

QString smartDiskLabel(const QJsonObject &disk)
{
    const QJsonValue model = disk.value(QLatin1StringView("model_name"));
    // An empty model name counts as absent, so the device name is tried next.
    if (model.isString() && !model.toString().isEmpty())
        return model.toString();
    const QJsonValue name = nested(disk, QLatin1StringView("device"), QLatin1StringView("name"));
    if (name.isString() && !name.toString().isEmpty())
        return name.toString();
    return QStringLiteral("Datenträger");
}

} // namespace Derivations
