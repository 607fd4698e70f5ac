/*
 * Builds the module catalogue and the inventory snapshots of a device. inventorySnapshots() fills
 * JSON rows for one category after another, wraps each list under "items" and stamps the snapshots
 * with one shared observation time. Table rows go through row(), which takes its keys from the
 * same column lists that inventoryColumns() hands out. volumes() and primaryInterface() are also
 * read by the live telemetry, so a renamed disk or interface changes in both places at once.
 */
#include "demo/DemoInventory.h"

#include "demo/DemoLists.h"

using namespace Qt::StringLiterals;

namespace Demo {
namespace {

QJsonObject module(const QString &key, const QString &name, const QString &category,
                   const QString &description, int privacyLevel, bool enabled)
{
    // Settings are an empty object rather than a missing key, so a reader finds the same shape in
    // each module.
    return QJsonObject{
        {u"key"_s, key},
        {u"name"_s, name},
        {u"category"_s, category},
        {u"description"_s, description},
        {u"privacy_level"_s, privacyLevel},
        {u"is_enabled"_s, enabled},
        {u"settings"_s, QJsonObject{}},
    };
}

// The payload sits under "data" and its shape depends on the category: the list categories pass
// items(), while os_update passes a flat object.
QJsonObject snapshot(const QString &category, const QString &observedAt, const QJsonObject &data)
{
    return QJsonObject{{u"category"_s, category}, {u"observed_at"_s, observedAt}, {u"data"_s, data}};
}

QJsonObject items(const QJsonArray &rows) { return QJsonObject{{u"items"_s, rows}}; }

// The comparison is exact and case-sensitive, so a profile's platform has to be spelled "windows"
// in lower case.
bool isWindows(const DeviceProfile &p) { return p.platform == u"windows"_s; }

// The tables' columns in the order a user reads them, name first; the rows
// are built from them, so that rows and order cannot drift apart.
const QStringList &processColumns()
{
    // The position of a name here fixes the position of its value in the process lambda further
    // down. Reordering one without the other puts values under the wrong keys without an error.
    static const QStringList columns{u"name"_s, u"pid"_s, u"user"_s, u"cpu"_s, u"memory"_s, u"state"_s};
    return columns;
}
const QStringList &serviceColumns()
{
    static const QStringList columns{u"name"_s, u"description"_s, u"status"_s, u"start"_s};
    return columns;
}
const QStringList &containerColumns()
{
    static const QStringList columns{u"name"_s, u"image"_s, u"status"_s, u"cpu"_s, u"memory"_s, u"ports"_s};
    return columns;
}
const QStringList &machineColumns()
{
    // The machine lambda supplies the platform itself as the second value, so this list has five
    // names while its callers pass four arguments.
    static const QStringList columns{u"name"_s, u"platform"_s, u"status"_s, u"cpu"_s, u"memory"_s};
    return columns;
}

// Pairs column i with value i: for the service columns, value 0 lands under "name" and value 3
// under "start".
QJsonObject row(const QStringList &columns, const QJsonArray &values)
{
    QJsonObject out;
    // The columns set the length. Surplus values are dropped, and a missing one reads as
    // Undefined, which QJsonObject::insert() treats as removal, so the key is simply absent from
    // the row.
    for (qsizetype i = 0; i < columns.size(); ++i)
        out.insert(columns.at(i), values.at(i));
    return out;
}

} // namespace

QJsonArray moduleRecords()
{
    // The numbers are privacy levels, from 1 for plain figures such as CPU load to 3 for the
    // process list. The final flag is the enabled state, which is false only for virtual machines.
    return QJsonArray{
        module(u"system.cpu"_s, u"CPU"_s, u"system"_s, u"Auslastung, Takt und Load"_s, 1, true),
        module(u"system.memory"_s, u"Arbeitsspeicher"_s, u"system"_s, u"Belegung und Speicherdruck"_s, 1,
               true),
        module(u"storage.filesystems"_s, u"Laufwerke"_s, u"storage"_s, u"Kapazität und Belegung"_s, 1, true),
        module(u"network.interfaces"_s, u"Netzwerk"_s, u"network"_s, u"Schnittstellen und Datenraten"_s, 1,
               true),
        module(u"hardware.temperatures"_s, u"Temperaturen"_s, u"hardware"_s,
               u"Verfügbare Temperatursensoren"_s, 1, true),
        module(u"hardware.fans"_s, u"Lüfter"_s, u"hardware"_s, u"Drehzahlen der Lüfter"_s, 1, true),
        module(u"hardware.battery"_s, u"Batterie"_s, u"hardware"_s, u"Ladezustand und Gesundheit"_s, 1, true),
        module(u"hardware.gpu"_s, u"GPU"_s, u"hardware"_s, u"Auslastung und Grafikspeicher"_s, 1, true),
        module(u"system.processes"_s, u"Prozesse"_s, u"system"_s, u"Laufende Prozesse und Ressourcen"_s, 3,
               true),
        module(u"system.services"_s, u"Dienste"_s, u"system"_s, u"Status der Systemdienste"_s, 2, true),
        module(u"virtualization.containers"_s, u"Container"_s, u"virtualization"_s,
               u"Docker- und OCI-Container"_s, 2, true),
        module(u"virtualization.virtual_machines"_s, u"Virtuelle Maschinen"_s, u"virtualization"_s,
               u"Lokale virtuelle Maschinen"_s, 2, false),
        module(u"storage.smart"_s, u"SMART"_s, u"storage"_s, u"Laufwerkszustand und Fehlerindikatoren"_s, 1,
               true),
        module(u"system.updates"_s, u"Betriebssystem-Updates"_s, u"system"_s, u"Ausstehende Systemupdates"_s,
               1, true),
    };
}

QHash<QString, QStringList> inventoryColumns()
{
    // QJsonObject keeps its keys sorted and so loses the reading order; this map carries it
    // separately. The keys must equal the category names used for the snapshots. Storage, network
    // and os_update have no entry, as their data is not built from column lists.
    return {{u"process"_s, processColumns()},
            {u"service"_s, serviceColumns()},
            {u"container"_s, containerColumns()},
            {u"virtual_machine"_s, machineColumns()}};
}

QList<VolumeSpec> volumes(const DeviceProfile &p)
{
    // Only the mount paths depend on the platform; names, types and sizes are shared. Anything
    // other than Windows takes the paths that start with a slash.
    const bool windows = isWindows(p);
    // The system volume has to stay first: liveLatestPoints() replaces the used size at position 0
    // with the device's own storage percentage and takes the used size of later volumes from here.
    // Sizes are used, then total, in gigabytes.
    return {
        {u"System"_s, windows ? u"C:\\"_s : u"/"_s, u"APFS"_s, 342, 512},
        {u"Media"_s, windows ? u"D:\\"_s : u"/Volumes/Media"_s, u"exFAT"_s, 1480, 2000},
    };
}

QString primaryInterface(const DeviceProfile &p)
{
    // Windows and Linux devices share the name "Ethernet"; only macOS gets "en0".
    return p.platform == u"macos"_s ? u"en0"_s : u"Ethernet"_s;
}

QJsonArray inventorySnapshots(const DeviceProfile &p, qint64 T)
{
    // Taken once so that the snapshots agree on their time. For an offline device this lies as far
    // back as its last contact, for example 8460 s before T for the fifth profile.
    const QString observed = observedAt(p, T);

    QJsonArray storageRows;
    // Walks the shared volume list instead of repeating the names, which keeps the rows aligned
    // with the labels of the live storage points.
    for (const VolumeSpec &v : volumes(p))
        storageRows.append(QJsonObject{{u"name"_s, v.name},
                                       {u"mount"_s, v.mount},
                                       {u"type"_s, v.type},
                                       {u"used"_s, v.usedGigabytes},
                                       {u"total"_s, v.totalGigabytes},
                                       {u"health"_s, u"healthy"_s}});

    // Rates are finished display texts and the same for each device. They agree with the live
    // figures of the first profile: 12.5 received times the send share 0.256 gives 3.2 sent, and
    // the VPN's 128 and 86 are the constants used for its counters.
    const QJsonArray networkRows{
        QJsonObject{{u"name"_s, primaryInterface(p)},
                    {u"address"_s, u"10.40.2.18"_s},
                    {u"speed"_s, u"1 Gbit/s"_s},
                    {u"received"_s, u"12.5 MB/s"_s},
                    {u"sent"_s, u"3.2 MB/s"_s},
                    {u"status"_s, u"up"_s}},
        QJsonObject{{u"name"_s, VpnInterface},
                    {u"address"_s, u"10.90.0.24"_s},
                    {u"speed"_s, u"—"_s},
                    {u"received"_s, u"128 KB/s"_s},
                    {u"sent"_s, u"86 KB/s"_s},
                    {u"status"_s, u"up"_s}},
    };

    // The pid and CPU share stay JSON numbers while memory is text with its unit, so the first two
    // can be compared as numbers and memory cannot.
    const auto process = [](const QString &name, int pid, const QString &user, double cpu,
                            const QString &memory, const QString &state) {
        return row(processColumns(), {name, pid, user, cpu, memory, state});
    };
    const QString owner = OwnerLogin;
    const QJsonArray processRows{
        process(u"DaVinci Resolve"_s, 846, owner, 18.4, u"3.8 GB"_s, u"Running"_s),
        process(u"WindowServer"_s, 421, u"_windowserver"_s, 7.2, u"1.1 GB"_s, u"Running"_s),
        process(u"Tessivo Agent"_s, 1192, u"root"_s, 0.3, u"42 MB"_s, u"Running"_s),
        process(u"Dropbox"_s, 937, owner, 0.2, u"386 MB"_s, u"Sleeping"_s),
        process(u"Finder"_s, 612, owner, 0.1, u"224 MB"_s, u"Sleeping"_s),
    };

    const auto service
        = [](const QString &name, const QString &description, const QString &status, const QString &start) {
              return row(serviceColumns(), {name, description, status, start});
          };
    const QJsonArray serviceRows{
        service(u"Tessivo Agent"_s, u"Tessivo monitoring service"_s, u"running"_s, u"automatic"_s),
        service(u"Remote Management"_s, u"Remote desktop management"_s, u"running"_s, u"automatic"_s),
        service(u"Backup Service"_s, u"Incremental workstation backup"_s, u"stopped"_s, u"manual"_s),
        service(u"Update Orchestrator"_s, u"Operating system updates"_s, u"running"_s, u"automatic"_s),
    };

    // Unlike in the process rows, the CPU share is text here, which lets the stopped container
    // show a dash for its CPU, memory and ports.
    const auto container = [](const QString &name, const QString &image, const QString &status,
                              const QString &cpu, const QString &memory, const QString &ports) {
        return row(containerColumns(), {name, image, status, cpu, memory, ports});
    };
    const QJsonArray containerRows{
        container(u"tessivo-api"_s, u"tessivo/api:0.5.0"_s, u"running"_s, u"2.1 %"_s, u"284 MB"_s,
                  u"8000 → 8000"_s),
        container(u"tessivo-db"_s, u"timescale/timescaledb:latest-pg17"_s, u"running"_s, u"0.8 %"_s,
                  u"612 MB"_s, u"5432 → 5432"_s),
        container(u"preview-worker"_s, u"norvale/preview:1.8.2"_s, u"stopped"_s, u"—"_s, u"—"_s, u"—"_s),
    };

    const auto machine
        = [](const QString &name, const QString &status, const QString &cpu, const QString &memory) {
              return row(machineColumns(), {name, u"UTM"_s, status, cpu, memory});
          };
    const QJsonArray machineRows{
        machine(u"Windows Test"_s, u"stopped"_s, u"4 vCPU"_s, u"8 GB"_s),
        machine(u"Ubuntu Lab"_s, u"running"_s, u"6 vCPU"_s, u"12 GB"_s),
    };

    // `pending_count` repeats `pending` under the name the update figure is read from.
    const QJsonObject updates{{u"pending"_s, PendingUpdates},
                              {u"security"_s, 1},
                              {u"restart_required"_s, false},
                              {u"pending_count"_s, PendingUpdates}};

    // Seven entries in a fixed order. The updates object goes in directly, without the items()
    // wrapper, because it holds counts and a flag rather than rows.
    return QJsonArray{
        snapshot(u"storage"_s, observed, items(storageRows)),
        snapshot(u"network"_s, observed, items(networkRows)),
        snapshot(u"process"_s, observed, items(processRows)),
        snapshot(u"service"_s, observed, items(serviceRows)),
        snapshot(u"container"_s, observed, items(containerRows)),
        snapshot(u"virtual_machine"_s, observed, items(machineRows)),
        snapshot(u"os_update"_s, observed, updates),
    };
}

} // namespace Demo
