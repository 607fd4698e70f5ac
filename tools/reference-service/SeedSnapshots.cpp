/*
 * Produces the inventory snapshots of a device, from running processes to disk health and network
 * interfaces. snapshotsFor is the entry point: it collects the rows for each category from the
 * helpers and wraps them in a record with category, time and data. Rows for processes, services,
 * containers and virtual machines depend on the platform name alone, while updates, disks and
 * network are computed from the DeviceProfile. No state is kept between calls, so the same profile
 * and time give the same output.
 */
#include "Seed.h"
#include "TimeText.h"

#include <QJsonArray>
#include <cmath>

namespace {

QJsonObject snapshot(const char *category, const QJsonObject &data, qint64 observedMs)
{
    return QJsonObject{{QStringLiteral("category"), QLatin1String(category)},
                       {QStringLiteral("observed_at"), TimeText::iso(observedMs)},
                       {QStringLiteral("data"), data}};
}

// List categories share this one shape, so a category with nothing to report is an object with an
// empty "items" list and not a bare array.
QJsonObject items(const QJsonArray &list) { return QJsonObject{{QStringLiteral("items"), list}}; }

// Gives two rows chosen by platform and then the agent's own row, which appears on every device.
// Any name other than "windows" or "macos" falls through to the Linux rows, whereas services()
// tests for "linux" and treats the rest as workstations. A new platform name would therefore get
// Linux processes but workstation services until both are extended.
QJsonArray processes(const QString &platform)
{
    const bool windows = platform == QLatin1String("windows");
    const bool mac = platform == QLatin1String("macos");
    const QString user = windows ? QStringLiteral("NORVALE\\abeger") : QStringLiteral("abeger");
    // cpu is a number, but memory is finished text with its unit, so it cannot be compared or
    // summed without parsing.
    auto row = [](const QString &name, int pid, const QString &owner, double cpu, const QString &memory,
                  const QString &state) {
        return QJsonObject{{QStringLiteral("name"), name},     {QStringLiteral("pid"), pid},
                           {QStringLiteral("user"), owner},    {QStringLiteral("cpu"), cpu},
                           {QStringLiteral("memory"), memory}, {QStringLiteral("state"), state}};
    };
    QJsonArray list;
    if (windows) {
        list.append(row(QStringLiteral("blender.exe"), 6120, user, 41.7, QStringLiteral("6.2 GB"),
                        QStringLiteral("Running")));
        list.append(row(QStringLiteral("explorer.exe"), 4312, user, 0.6, QStringLiteral("188 MB"),
                        QStringLiteral("Running")));
    } else if (mac) {
        list.append(row(QStringLiteral("DaVinci Resolve"), 846, user, 18.4, QStringLiteral("3.8 GB"),
                        QStringLiteral("Running")));
        list.append(row(QStringLiteral("WindowServer"), 421, QStringLiteral("_windowserver"), 7.2,
                        QStringLiteral("1.1 GB"), QStringLiteral("Running")));
    } else {
        list.append(row(QStringLiteral("qemu-system-x86_64"), 2211, QStringLiteral("libvirt-qemu"), 23.5,
                        QStringLiteral("16.4 GB"), QStringLiteral("Running")));
        list.append(row(QStringLiteral("postgres"), 1408, QStringLiteral("postgres"), 3.1,
                        QStringLiteral("912 MB"), QStringLiteral("Sleeping")));
    }
    list.append(row(QStringLiteral("Tessivo Agent"), 1192,
                    windows ? QStringLiteral("SYSTEM") : QStringLiteral("root"), 0.3, QStringLiteral("42 MB"),
                    QStringLiteral("Running")));
    return list;
}

// The agent comes first, followed by two rows for Linux or two for any other platform. The status
// "failed" occurs only in the Linux rows and "stopped" only in the others.
QJsonArray services(const QString &platform)
{
    auto row
        = [](const QString &name, const QString &description, const QString &status, const QString &start) {
              return QJsonObject{{QStringLiteral("name"), name},
                                 {QStringLiteral("description"), description},
                                 {QStringLiteral("status"), status},
                                 {QStringLiteral("start"), start}};
          };
    QJsonArray list;
    list.append(row(QStringLiteral("Tessivo Agent"), QStringLiteral("Tessivo monitoring service"),
                    QStringLiteral("running"), QStringLiteral("automatic")));
    if (platform == QLatin1String("linux")) {
        list.append(row(QStringLiteral("libvirtd.service"), QStringLiteral("Virtualization daemon"),
                        QStringLiteral("running"), QStringLiteral("automatic")));
        list.append(row(QStringLiteral("tessivo-worker.service"), QStringLiteral("Telemetry worker"),
                        QStringLiteral("failed"), QStringLiteral("automatic")));
    } else {
        list.append(row(QStringLiteral("Backup Service"), QStringLiteral("Incremental workstation backup"),
                        QStringLiteral("stopped"), QStringLiteral("manual")));
        list.append(row(QStringLiteral("Update Orchestrator"), QStringLiteral("Operating system updates"),
                        QStringLiteral("running"), QStringLiteral("automatic")));
    }
    return list;
}

// The same two rows for each Linux device. All values are display text, the CPU share included,
// and the stopped container has a dash where there is nothing to measure.
QJsonArray containers()
{
    auto row = [](const QString &name, const QString &image, const QString &status, const QString &cpu,
                  const QString &memory, const QString &ports) {
        return QJsonObject{{QStringLiteral("name"), name},     {QStringLiteral("image"), image},
                           {QStringLiteral("status"), status}, {QStringLiteral("cpu"), cpu},
                           {QStringLiteral("memory"), memory}, {QStringLiteral("ports"), ports}};
    };
    return {row(QStringLiteral("tessivo-api"), QStringLiteral("tessivo/api:0.5.0"), QStringLiteral("running"),
                QStringLiteral("2.1 %"), QStringLiteral("284 MB"), QStringLiteral("8000 → 8000")),
            row(QStringLiteral("preview-worker"), QStringLiteral("norvale/preview:1.8.2"),
                QStringLiteral("stopped"), QStringLiteral("—"), QStringLiteral("—"), QStringLiteral("—"))};
}

// cpu and memory are the sizes given to the machine, such as "4 vCPU", and not its current load,
// so the stopped machine has them too.
QJsonArray virtualMachines()
{
    auto row = [](const QString &name, const QString &platform, const QString &status, const QString &cpu,
                  const QString &memory) {
        return QJsonObject{{QStringLiteral("name"), name},
                           {QStringLiteral("platform"), platform},
                           {QStringLiteral("status"), status},
                           {QStringLiteral("cpu"), cpu},
                           {QStringLiteral("memory"), memory}};
    };
    return {row(QStringLiteral("Windows Test"), QStringLiteral("KVM"), QStringLiteral("stopped"),
                QStringLiteral("4 vCPU"), QStringLiteral("8 GB")),
            row(QStringLiteral("Ubuntu Lab"), QStringLiteral("KVM"), QStringLiteral("running"),
                QStringLiteral("6 vCPU"), QStringLiteral("12 GB"))};
}

// One entry per volume in the profile's order; a profile without volumes gives an empty array. The
// nested field names follow the JSON output of smartctl.
QJsonArray smartDevices(const DeviceProfile &p)
{
    QJsonArray list;
    for (int i = 0; i < p.volumes.size(); ++i) {
        const Volume &v = p.volumes.at(i);
        // Healthy disks start at a temperature of 38 and gain 3 per position, while a failing one
        // reads 54 wherever it sits. Hours grow with phase and position: in phase 2 the first disk
        // has 4120 + 2 * 913 = 5946 hours and the second 15210 more, which is 21156.
        list.append(
            QJsonObject{{QStringLiteral("model_name"), v.model},
                        {QStringLiteral("device"), QJsonObject{{QStringLiteral("name"), v.disk}}},
                        {QStringLiteral("smart_status"), QJsonObject{{QStringLiteral("passed"), v.healthy}}},
                        {QStringLiteral("temperature"),
                         QJsonObject{{QStringLiteral("current"), v.healthy ? 38 + i * 3 : 54}}},
                        {QStringLiteral("power_on_time"),
                         QJsonObject{{QStringLiteral("hours"), 4120 + p.phase * 913 + i * 15210}}}});
    }
    return list;
}

QJsonArray storageItems(const DeviceProfile &p)
{
    QJsonArray list;
    // Decimal, to match the TB constant behind the seeds: a 0.96 TB disk filled to 0.64 comes out
    // as 614 of 960. Dividing by 1024^3 would show its total as 894.
    const double gb = 1000.0 * 1000.0 * 1000.0;
    // A Volume has no file system field, so the type follows from the platform and is the same for
    // all volumes of a device, with ext4 as the fallback.
    for (const Volume &v : p.volumes)
        list.append(QJsonObject{
            {QStringLiteral("name"), v.disk},
            {QStringLiteral("mount"), v.mount},
            {QStringLiteral("type"),
             p.platform == QLatin1String("windows")     ? QStringLiteral("NTFS")
                 : p.platform == QLatin1String("macos") ? QStringLiteral("APFS")
                                                        : QStringLiteral("ext4")},
            {QStringLiteral("used"), std::round(v.usedBytes / gb)},
            {QStringLiteral("total"), std::round(v.totalBytes / gb)},
            {QStringLiteral("health"), v.healthy ? QStringLiteral("healthy") : QStringLiteral("failing")}});
    return list;
}

QJsonArray networkItems(const DeviceProfile &p)
{
    QJsonArray list;
    // The third octet is 2 plus the interface position and the last is 10 + phase % 200, which
    // stays between 10 and 209 however long the device list is. Devices 200 positions apart
    // therefore share addresses. Only the first interface has a speed, and the status is "up" even
    // for an offline device.
    for (int i = 0; i < p.interfaces.size(); ++i)
        list.append(QJsonObject{
            {QStringLiteral("name"), p.interfaces.at(i)},
            {QStringLiteral("address"), QStringLiteral("10.40.%1.%2").arg(2 + i).arg(10 + p.phase % 200)},
            {QStringLiteral("speed"), i == 0 ? QStringLiteral("1 Gbit/s") : QStringLiteral("—")},
            {QStringLiteral("status"), QStringLiteral("up")}});
    return list;
}

} // namespace

// Returns eight records in a fixed order, all with the same observedMs, so they read as one
// report. Container and virtual machine records are present on every platform, with an empty list
// outside Linux.
QJsonArray snapshotsFor(const QJsonObject &, const DeviceProfile &p, qint64 observedMs)
{
    const bool isLinux = p.platform == QLatin1String("linux");
    QJsonArray list;
    list.append(snapshot("process", items(processes(p.platform)), observedMs));
    list.append(snapshot("service", items(services(p.platform)), observedMs));
    list.append(snapshot("container", items(isLinux ? containers() : QJsonArray()), observedMs));
    list.append(snapshot("virtual_machine", items(isLinux ? virtualMachines() : QJsonArray()), observedMs));
    // One security update is reported as soon as anything is pending, and a restart from five
    // updates upward: 4 gives false, 5 gives true. Like "smart", this category has its own fields
    // and no "items" list.
    list.append(snapshot("os_update",
                         QJsonObject{{QStringLiteral("pending_count"), p.pendingUpdates},
                                     {QStringLiteral("security"), p.pendingUpdates > 0 ? 1 : 0},
                                     {QStringLiteral("restart_required"), p.pendingUpdates > 4}},
                         observedMs));
    list.append(snapshot("smart", QJsonObject{{QStringLiteral("devices"), smartDevices(p)}}, observedMs));
    list.append(snapshot("storage", items(storageItems(p)), observedMs));
    list.append(snapshot("network", items(networkItems(p)), observedMs));
    return list;
}
