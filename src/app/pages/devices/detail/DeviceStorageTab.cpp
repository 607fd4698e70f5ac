/*
 * Turns a device's volumes and its SMART snapshot into ready-made display texts for two keyed row
 * lists. The base class calls rebuild on each refresh; the figures come from Derivations, most of
 * the wording from Formatters and DetailTexts, and the finished rows go into the models through
 * setRows. The models are created once and stay the same objects, while the SMART subtitle is a
 * plain member that the base class announces through changed() once rebuild has returned.
 */
#include "app/pages/devices/detail/DeviceStorageTab.h"

#include "app/pages/devices/detail/DetailTexts.h"
#include "monitoring/Formatters.h"
#include "monitoring/MetricDerivations.h"
#include "monitoring/SmartReaders.h"
#include "monitoring/StorageVolumes.h"
#include "service/Records.h"

#include <algorithm>

// The names listed here are the keys rebuild puts into its maps, so a role must be added or
// renamed in both places. The tab is the parent of both models and deletes them with itself.
DeviceStorageTab::DeviceStorageTab(QObject *parent)
    : DeviceTab(parent), m_volumes(new KeyedRowModel({"key", "disk", "mount", "usedText", "totalLine",
                                                      "percent", "percentText", "availableText"},
                                                     "key", this)),
      m_disks(new KeyedRowModel({"key", "label", "verdict", "verdictRole", "detail"}, "key", this))
{
}

void DeviceStorageTab::rebuild(const Workspace &ws, const QJsonObject &)
{
    using namespace Formatters;
    const QString id = deviceId();
    QList<QVariantMap> volumes;
    for (const Derivations::StorageVolume &v : Derivations::storageVolumes(ws, id)) {
        // The percent role is held to 0..100, but its text rounds the unclamped number: 103.4
        // gives a percent of 100 beside a text made from 103.
        volumes.append({{QStringLiteral("key"), v.key},
                        {QStringLiteral("disk"), v.disk},
                        {QStringLiteral("mount"), v.mount},
                        {QStringLiteral("usedText"), formatValue(v.used, Unit::Bytes)},
                        {QStringLiteral("totalLine"),
                         QStringLiteral("von %1 belegt").arg(formatValue(v.total, Unit::Bytes))},
                        {QStringLiteral("percent"), std::clamp(v.percent, 0.0, 100.0)},
                        {QStringLiteral("percentText"),
                         QStringLiteral("%1 % belegt").arg(formatNumber(roundHalfUp(v.percent)))},
                        {QStringLiteral("availableText"),
                         formatValue(v.available, Unit::Bytes) + QStringLiteral(" frei")}});
    }
    m_volumes->setRows(volumes);

    const std::optional<QJsonObject> smart = Derivations::snapshotOf(ws, id, QStringLiteral("smart"));
    m_smartSubtitle = smart ? QStringLiteral("Letzte Erfassung ")
            + formatRelativeTime(Records::optStr(*smart, QLatin1StringView("observed_at")), nowMs())
                            : QStringLiteral("Keine SMART-Erfassung vorhanden");

    QList<QVariantMap> disks;
    const QJsonArray entries = Derivations::smartDisks(ws, id);
    // The position goes into the key, so two disks with the same label still differ, as "0:X" and
    // "1:X". A disk that moves within the list gets a new key.
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QJsonObject disk = entries.at(i).toObject();
        const std::optional<bool> passed = Derivations::smartPassed(disk);
        // A disk without a verdict stays apart from a failed one, and the optional is read only
        // after it is known to hold a value.
        const QString role = !passed ? QStringLiteral("unknown")
            : *passed                ? QStringLiteral("ok")
                                     : QStringLiteral("failed");
        // Disks have no id of their own; the label keeps a row across Workspaces.
        disks.append(
            {{QStringLiteral("key"), QStringLiteral("%1:%2").arg(i).arg(Derivations::smartDiskLabel(disk))},
             {QStringLiteral("label"), Derivations::smartDiskLabel(disk)},
             {QStringLiteral("verdict"), DetailTexts::smartVerdict(passed)},
             {QStringLiteral("verdictRole"), role},
             {QStringLiteral("detail"),
              DetailTexts::smartDetailLine(Derivations::smartTemperature(disk),
                                           Derivations::smartPowerOnHours(disk))}});
    }
    m_disks->setRows(disks);
}
