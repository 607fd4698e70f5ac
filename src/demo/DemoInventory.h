#pragma once

#include "demo/DemoDevices.h"

#include <QHash>
#include <QJsonArray>
#include <QStringList>

// Per-device inventory of the demo: the module catalogue and the seven
// inventory snapshots (storage, network, process, service, container,
// virtual machine, operating-system updates). The content is the same for
// every device except where the platform decides a name or path.
namespace Demo {

QJsonArray moduleRecords();

QJsonArray inventorySnapshots(const DeviceProfile &profile, qint64 timeBaseMs);
// The column order of the inventory's tables, by category (as the
// Workspace's snapshotColumns carry it).
QHash<QString, QStringList> inventoryColumns();

// Names that the live telemetry must match: the storage snapshot's volumes
// and the network snapshot's interfaces, per platform.
struct VolumeSpec {
    QString name;
    QString mount;
    QString type;
    double usedGigabytes = 0;
    double totalGigabytes = 0;
};
QList<VolumeSpec> volumes(const DeviceProfile &profile);

QString primaryInterface(const DeviceProfile &profile);
inline constexpr QLatin1StringView VpnInterface{"VPN Norvale"};

// Pending operating-system updates the demo reports for every device.
inline constexpr int PendingUpdates = 2;

} // namespace Demo
