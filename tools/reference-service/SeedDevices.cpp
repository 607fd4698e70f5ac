/*
 * Builds the devices that an organization starts out with. The seed lists describe each device as
 * plain values, with times given as ages, and addDevices turns such a list into device records,
 * telemetry profiles, snapshots and module settings that are tied together by one device id. Ages
 * become timestamps only there, by subtracting them from startMs, so the lists themselves hold no
 * clock values. Variation between generated devices is computed from their position in the list.
 * The organization's record must already contain its id when addDevices runs.
 */
#include "RecordBuilders.h"
#include "Seed.h"
#include "TimeText.h"

#include <QJsonArray>

namespace {

// Memory is counted in binary units and disks in decimal ones: 32 GiB is 34359738368 bytes, while
// 1 TB is 1000000000000. The storage snapshot divides by 1000^3, so a 1 TB disk shows up there as
// 1000.
constexpr double GiB = 1024.0 * 1024.0 * 1024.0;
constexpr double TB = 1000.0 * 1000.0 * 1000.0 * 1000.0;

// Sets only the values that a seed chooses by hand. The phase, the online flag, the data rates and
// the last-seen fields keep their DeviceProfile defaults until addDevices fills them in, so a
// profile fresh from here is not complete yet. memoryFraction is a share of 1, such as 0.62.
DeviceProfile profile(const QString &platform, double cpu, double amplitude, double memoryGiB,
                      double memoryFraction, double temperature, QList<Volume> volumes,
                      QStringList interfaces, int pendingUpdates)
{
    DeviceProfile p;
    p.platform = platform;
    p.cpuBase = cpu;
    p.cpuAmplitude = amplitude;
    p.memoryTotalBytes = memoryGiB * GiB;
    p.memoryFraction = memoryFraction;
    p.temperatureBase = temperature;
    p.volumes = std::move(volumes);
    p.interfaces = std::move(interfaces);
    p.pendingUpdates = pendingUpdates;
    return p;
}

Volume volume(const QString &disk, const QString &mount, const QString &model, double totalBytes,
              double usedFraction, bool healthy = true)
{
    return Volume{disk, mount, model, totalBytes, std::round(totalBytes * usedFraction), healthy};
}

// Everything goes by position, seven strings and then two ages in a row, so swapped arguments
// still compile. Both ages are milliseconds before the start, not timestamps. connection must be
// spelled exactly "online", "offline" or "never_connected", because addDevices compares it with
// those words.
DeviceSeed seed(const QString &name, const QString &hostname, const QString &os, const QString &version,
                const QString &arch, const QString &agent, const QString &connection, qint64 lastSeenAgoMs,
                qint64 createdAgoMs, DeviceProfile p)
{
    return DeviceSeed{name,       hostname,      os,           version,     arch, agent,
                      connection, lastSeenAgoMs, createdAgoMs, std::move(p)};
}

// Derives a whole device from its list index, so the same index gives the same seed on each run.
// index % 3 picks the platform, and other remainders spread load, fill level, age and updates.
// Index 6, for example, becomes a Windows device with suffix 007, a cpu base of 67, a memory
// fraction of 0.53 and no pending updates.
DeviceSeed generatedSeed(int index)
{
    const int number = index + 1;
    // Pads to three digits, so 7 becomes 007. Numbers above 999 are not cut, they just get longer.
    const QString suffix = QString::number(number).rightJustified(3, QLatin1Char('0'));
    QString connection = QStringLiteral("online");
    // Between 10 and 59 seconds. A never_connected device keeps this value too, but addDevices
    // writes null as its last_seen_at.
    qint64 lastSeenAgo = (10 + index % 50) * TimeText::second;
    // Multiples of 11 are tested first, so index 77, which 7 divides as well, ends up
    // never_connected and not offline.
    if (index % 11 == 0) {
        connection = QStringLiteral("never_connected");
    } else if (index % 7 == 0) {
        connection = QStringLiteral("offline");
        // One of five ages from 37 to 185 minutes: index 7 gives (2 + 1) * 37 = 111 minutes.
        lastSeenAgo = (index % 5 + 1) * 37 * TimeText::minute;
    }
    // Stays between 5 and 84: index 6 gives 222 % 80 = 62, so 67. Even with the largest amplitude
    // used below, 12, the sum remains under 100.
    const double cpu = 5 + (index * 37) % 80;
    // Stays between 0.30 and 0.84: index 6 gives 78 % 55 = 23, so 0.53.
    const double memoryFraction = 0.3 + double((index * 13) % 55) / 100.0;
    // The disk fill levels in the three branches start at 0.4, 0.3 and 0.2 and add at most 0.49,
    // 0.59 and 0.69, so each peaks at 0.89 and used space stays below the total. A change to a
    // start value or its modulus has to keep that sum below 1.
    switch (index % 3) {
    case 0:
        return seed(
            QStringLiteral("Arbeitsplatz ") + suffix, QStringLiteral("ws-") + suffix,
            QStringLiteral("Windows 11 Pro"), QStringLiteral("24H2 · Build 26100.4652"),
            QStringLiteral("x86_64"), QStringLiteral("0.5.0"), connection, lastSeenAgo,
            (20 + index % 300) * TimeText::day,
            profile(QStringLiteral("windows"), cpu, 9, 16, memoryFraction, 45 + index % 20,
                    {volume(QStringLiteral("PhysicalDrive0"), QStringLiteral("C:\\"),
                            QStringLiteral("Samsung SSD 980 PRO 1TB"), 1 * TB, 0.4 + (index % 50) / 100.0)},
                    {QStringLiteral("Ethernet")}, index % 6));
    case 1:
        return seed(
            QStringLiteral("MacBook ") + suffix, QStringLiteral("mbp-") + suffix, QStringLiteral("macOS"),
            QStringLiteral("15.5 Sequoia"), QStringLiteral("arm64"), QStringLiteral("0.5.0"), connection,
            lastSeenAgo, (20 + index % 300) * TimeText::day,
            profile(QStringLiteral("macos"), cpu, 7, 24, memoryFraction, 40 + index % 15,
                    {volume(QStringLiteral("disk3s1"), QStringLiteral("/"),
                            QStringLiteral("APPLE SSD AP0512Z"), 0.5 * TB, 0.3 + (index % 60) / 100.0)},
                    {QStringLiteral("en0")}, index % 4));
    default:
        return seed(
            QStringLiteral("Server ") + suffix, QStringLiteral("srv-") + suffix,
            QStringLiteral("Ubuntu Server"), QStringLiteral("24.04.2 LTS"), QStringLiteral("x86_64"),
            QStringLiteral("0.5.0"), connection, lastSeenAgo, (20 + index % 300) * TimeText::day,
            profile(QStringLiteral("linux"), cpu, 12, 64, memoryFraction, 50 + index % 25,
                    {volume(QStringLiteral("nvme0n1"), QStringLiteral("/"),
                            QStringLiteral("Micron 7450 960GB"), 0.96 * TB, 0.2 + (index % 70) / 100.0)},
                    {QStringLiteral("eth0"), QStringLiteral("eth1")}, index % 9));
    }
}

// key and category pass through QLatin1String, so they have to be plain Latin-1 literals; name and
// description are QStrings, which lets them carry umlauts. Without settings the module gets an
// empty object, not a missing field.
QJsonObject module(const char *key, const QString &name, const char *category, const QString &description,
                   int privacy, bool enabled, const QJsonObject &settings = {})
{
    return QJsonObject{{QStringLiteral("key"), QLatin1String(key)},
                       {QStringLiteral("name"), name},
                       {QStringLiteral("category"), QLatin1String(category)},
                       {QStringLiteral("description"), description},
                       {QStringLiteral("privacy_level"), privacy},
                       {QStringLiteral("is_enabled"), enabled},
                       {QStringLiteral("settings"), settings}};
}

} // namespace

// Returns exactly count seeds, or none when count is zero or negative. The first six come from the
// written list and the rest from generatedSeed, which receives the overall position, so the
// numbering carries on: a count of 8 adds "Arbeitsplatz 007" and "MacBook 008", the latter offline
// because 7 divides its index. A count below six cuts the written list short.
QList<DeviceSeed> mainDeviceSeeds(int count)
{
    const qint64 s = TimeText::second;
    const qint64 d = TimeText::day;
    // Position matters, because addDevices uses it for the id, the phase and the data rates: an
    // entry inserted in the middle shifts all three for those after it. The list holds cases that
    // generatedSeed does not produce: an older agent, a failing disk, devices with two volumes,
    // and one with no volumes or interfaces.
    const QList<DeviceSeed> fixed{
        seed(QStringLiteral("Workstation Berlin 01"), QStringLiteral("ber-ws-01"),
             QStringLiteral("Windows 11 Pro"), QStringLiteral("24H2 · Build 26100.4652"),
             QStringLiteral("x86_64"), QStringLiteral("0.5.0"), QStringLiteral("online"), 31 * s, 75 * d,
             profile(QStringLiteral("windows"), 18, 8, 32, 0.62, 51,
                     {volume(QStringLiteral("PhysicalDrive0"), QStringLiteral("C:\\"),
                             QStringLiteral("Samsung SSD 990 PRO 1TB"), 1 * TB, 0.71)},
                     {QStringLiteral("Ethernet"), QStringLiteral("WLAN")}, 3)),
        seed(QStringLiteral("Mac Studio – Schnitt"), QStringLiteral("tz-mac-studio-01"),
             QStringLiteral("macOS"), QStringLiteral("15.5 Sequoia"), QStringLiteral("arm64"),
             QStringLiteral("0.5.0"), QStringLiteral("online"), 18 * s, 100 * d,
             profile(QStringLiteral("macos"), 31, 13, 64, 0.54, 58,
                     {volume(QStringLiteral("disk3s1"), QStringLiteral("/"),
                             QStringLiteral("APPLE SSD AP2048Z"), 2 * TB, 0.68),
                      volume(QStringLiteral("disk5s1"), QStringLiteral("/Volumes/Media"),
                             QStringLiteral("Samsung T9 4TB"), 4 * TB, 0.74)},
                     {QStringLiteral("en0"), QStringLiteral("en1")}, 2)),
        seed(QStringLiteral("Hypervisor München"), QStringLiteral("muc-hv-01"),
             QStringLiteral("Ubuntu Server"), QStringLiteral("24.04.2 LTS"), QStringLiteral("x86_64"),
             QStringLiteral("0.5.0"), QStringLiteral("online"), 27 * s, 250 * d,
             profile(QStringLiteral("linux"), 46, 12, 128, 0.69, 63,
                     {volume(QStringLiteral("nvme0n1"), QStringLiteral("/"),
                             QStringLiteral("Samsung PM9A3 960GB"), 0.96 * TB, 0.64),
                      volume(QStringLiteral("sda"), QStringLiteral("/srv"),
                             QStringLiteral("WDC WD80EFZZ-68BTXN0"), 8 * TB, 0.862, false)},
                     {QStringLiteral("eth0"), QStringLiteral("eth1")}, 7)),
        seed(QStringLiteral("Rendernode 02"), QStringLiteral("render-02"), QStringLiteral("Windows 11 Pro"),
             QStringLiteral("23H2 · Build 22631.5624"), QStringLiteral("x86_64"), QStringLiteral("0.4.8"),
             QStringLiteral("online"), 42 * s, 162 * d,
             profile(QStringLiteral("windows"), 87, 9, 64, 0.78, 79,
                     {volume(QStringLiteral("PhysicalDrive0"), QStringLiteral("C:\\"),
                             QStringLiteral("WD_BLACK SN850X 2000GB"), 2 * TB, 0.82)},
                     {QStringLiteral("Ethernet")}, 0)),
        seed(QStringLiteral("MacBook Außendienst"), QStringLiteral("mbp-sales-07"), QStringLiteral("macOS"),
             QStringLiteral("15.4 Sequoia"), QStringLiteral("arm64"), QStringLiteral("0.5.0"),
             QStringLiteral("offline"), 40 * TimeText::minute, 45 * d,
             profile(QStringLiteral("macos"), 8, 4, 16, 0.41, 43,
                     {volume(QStringLiteral("disk3s1"), QStringLiteral("/"),
                             QStringLiteral("APPLE SSD AP0512Z"), 0.5 * TB, 0.55)},
                     {QStringLiteral("en0")}, 5)),
        seed(QStringLiteral("Buildserver Neu"), QStringLiteral("build-03"),
             QStringLiteral("Debian GNU/Linux"), QStringLiteral("12 (bookworm)"), QStringLiteral("x86_64"),
             QStringLiteral("0.5.0"), QStringLiteral("never_connected"), 0, 2 * d,
             profile(QStringLiteral("linux"), 0, 0, 32, 0, 0, {}, {}, 0)),
    };
    QList<DeviceSeed> result;
    for (int i = 0; i < count; ++i)
        result.append(i < fixed.size() ? fixed.at(i) : generatedSeed(i));
    return result;
}

// Positions start again at 0 for this list, so its first device gets the same phase and data rates
// as the first main device.
QList<DeviceSeed> secondDeviceSeeds()
{
    return {seed(QStringLiteral("Empfang Kanzlei"), QStringLiteral("kh-empfang"),
                 QStringLiteral("Windows 11 Pro"), QStringLiteral("23H2 · Build 22631.5624"),
                 QStringLiteral("x86_64"), QStringLiteral("0.5.0"), QStringLiteral("online"),
                 12 * TimeText::second, 120 * TimeText::day,
                 profile(QStringLiteral("windows"), 12, 6, 16, 0.48, 47,
                         {volume(QStringLiteral("PhysicalDrive0"), QStringLiteral("C:\\"),
                                 QStringLiteral("Kingston NV2 500GB"), 0.5 * TB, 0.58)},
                         {QStringLiteral("Ethernet")}, 1)),
            seed(QStringLiteral("NAS Archiv"), QStringLiteral("kh-nas"), QStringLiteral("Debian GNU/Linux"),
                 QStringLiteral("12 (bookworm)"), QStringLiteral("x86_64"), QStringLiteral("0.5.0"),
                 QStringLiteral("online"), 25 * TimeText::second, 400 * TimeText::day,
                 profile(QStringLiteral("linux"), 6, 3, 8, 0.35, 39,
                         {volume(QStringLiteral("md0"), QStringLiteral("/"), QStringLiteral("Linux RAID"),
                                 0.25 * TB, 0.3),
                          volume(QStringLiteral("md1"), QStringLiteral("/srv/archiv"),
                                 QStringLiteral("Linux RAID"), 12 * TB, 0.61)},
                         {QStringLiteral("eth0")}, 0))};
}

// Built anew for each device, so switching a module on one device leaves the others alone. Only
// virtual machines start switched off. privacy_level is 1 except for services, containers and
// virtual machines at 2 and processes at 3.
QList<QJsonObject> moduleCatalogue()
{
    return {
        module("system.cpu", QStringLiteral("CPU"), "system", QStringLiteral("Auslastung, Takt und Load"), 1,
               true, QJsonObject{{QStringLiteral("interval_seconds"), 30}}),
        module("system.memory", QStringLiteral("Arbeitsspeicher"), "system",
               QStringLiteral("Belegung und Speicherdruck"), 1, true),
        module("storage.filesystems", QStringLiteral("Laufwerke"), "storage",
               QStringLiteral("Kapazität und Belegung"), 1, true),
        module("network.interfaces", QStringLiteral("Netzwerk"), "network",
               QStringLiteral("Schnittstellen und Datenraten"), 1, true),
        module("hardware.temperatures", QStringLiteral("Temperaturen"), "hardware",
               QStringLiteral("Verfügbare Temperatursensoren"), 1, true),
        module("hardware.fans", QStringLiteral("Lüfter"), "hardware", QStringLiteral("Drehzahlen der Lüfter"),
               1, true),
        module("hardware.battery", QStringLiteral("Batterie"), "hardware",
               QStringLiteral("Ladezustand und Gesundheit"), 1, true),
        module("hardware.gpu", QStringLiteral("GPU"), "hardware",
               QStringLiteral("Auslastung und Grafikspeicher"), 1, true),
        module("system.processes", QStringLiteral("Prozesse"), "system",
               QStringLiteral("Laufende Prozesse und Ressourcen"), 3, true,
               QJsonObject{{QStringLiteral("top_n"), 25}, {QStringLiteral("include_command_line"), false}}),
        module("system.services", QStringLiteral("Dienste"), "system",
               QStringLiteral("Status der Systemdienste"), 2, true),
        module("virtualization.containers", QStringLiteral("Container"), "virtualization",
               QStringLiteral("Docker- und OCI-Container"), 2, true),
        module("virtualization.virtual_machines", QStringLiteral("Virtuelle Maschinen"), "virtualization",
               QStringLiteral("Lokale virtuelle Maschinen"), 2, false),
        module("storage.smart", QStringLiteral("SMART"), "storage",
               QStringLiteral("Laufwerkszustand und Fehlerindikatoren"), 1, true,
               QJsonObject{{QStringLiteral("interval_seconds"), 3600}}),
        module("system.updates", QStringLiteral("Betriebssystem-Updates"), "system",
               QStringLiteral("Ausstehende Systemupdates"), 1, true),
    };
}

// Adds to whatever the organization already holds, one device per seed in list order. Each id goes
// into devices, profiles, snapshots and modules alike, so code that adds or removes a device has
// to keep the four in step.
void addDevices(OrgData &org, const QList<DeviceSeed> &seeds, qint64 startMs)
{
    for (int i = 0; i < seeds.size(); ++i) {
        const DeviceSeed &s = seeds.at(i);
        // The id is requested by position, not by name, so a seed can be renamed without changing
        // this input, while reordering the list changes it.
        const QString id = Build::seedId(org.id() + QStringLiteral("/device/") + QString::number(i));
        // A copy, because the seed is const and the fields below depend on position and
        // connection. They have to be set before snapshotsFor runs, which reads the phase for
        // addresses and running hours.
        DeviceProfile p = s.profile;
        p.phase = i;
        p.online = s.connection == QLatin1String("online");
        p.lastSeenOffsetMs = s.lastSeenAgoMs;
        // Between 40000 and 520000 bytes per second. As 7 and 13 share no factor, 13 devices in a
        // row get 13 different rates: positions 0, 1 and 2 give 40000, 320000 and 80000.
        p.receiveRate = 40000.0 * (1 + (i * 7) % 13);
        p.transmitRate = p.receiveRate * 0.3;
        // Only an offline device gets a fixed last-seen time. Online devices leave lastSeenMs
        // empty too and go by the offset above, so an empty value means never connected only when
        // online is false.
        if (s.connection == QLatin1String("offline"))
            p.lastSeenMs = startMs - s.lastSeenAgoMs;
        const bool never = s.connection == QLatin1String("never_connected");
        // The never_connected entry in the main list has an age of 0, which as a timestamp would
        // read as seen right at the start; null avoids that.
        const QJsonValue lastSeen
            = never ? QJsonValue(QJsonValue::Null) : QJsonValue(TimeText::iso(startMs - s.lastSeenAgoMs));
        const QJsonObject device{{QStringLiteral("id"), id},
                                 {QStringLiteral("organization_id"), org.id()},
                                 {QStringLiteral("name"), s.name},
                                 {QStringLiteral("hostname"), s.hostname},
                                 {QStringLiteral("platform"), p.platform},
                                 {QStringLiteral("operating_system"), s.operatingSystem},
                                 {QStringLiteral("operating_system_version"), s.operatingSystemVersion},
                                 {QStringLiteral("architecture"), s.architecture},
                                 {QStringLiteral("agent_version"), s.agentVersion},
                                 {QStringLiteral("lifecycle_status"),
                                  never ? QStringLiteral("pending") : QStringLiteral("active")},
                                 {QStringLiteral("connection_status"), s.connection},
                                 {QStringLiteral("last_seen_at"), lastSeen},
                                 {QStringLiteral("created_at"), TimeText::iso(startMs - s.createdAgoMs)}};
        org.devices.append(device);
        org.profiles.insert(id, p);
        // Snapshots carry the same time as last_seen_at, so an offline device shows data as old as
        // its last contact. A device that never connected still gets an entry, holding an empty
        // array.
        org.snapshots.insert(id, never ? QJsonArray() : snapshotsFor(device, p, startMs - s.lastSeenAgoMs));
        org.modules.insert(id, moduleCatalogue());
    }
}
