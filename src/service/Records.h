#pragma once

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <optional>

// Records are the service's JSON objects, kept exactly as received (unknown
// members pass through). These helpers read members with a type and a
// fallback; the constants name every value the console compares with.
namespace Records {

// --- typed reads -----------------------------------------------------------
QString str(const QJsonObject &record, QLatin1StringView key, const QString &fallback = {});
std::optional<QString> optStr(const QJsonObject &record, QLatin1StringView key); // null/absent -> nullopt
double num(const QJsonObject &record, QLatin1StringView key, double fallback = 0.0);
std::optional<double> optNum(const QJsonObject &record, QLatin1StringView key);
qint64 integer(const QJsonObject &record, QLatin1StringView key, qint64 fallback = 0);
bool boolean(const QJsonObject &record, QLatin1StringView key, bool fallback = false);
QJsonObject obj(const QJsonObject &record, QLatin1StringView key);
QJsonArray arr(const QJsonObject &record, QLatin1StringView key);
QStringList strings(const QJsonObject &record, QLatin1StringView key);
bool isNull(const QJsonObject &record, QLatin1StringView key); // present and null
QString id(const QJsonObject &record);

// Objects of a JSON array, skipping entries that are not objects.
QList<QJsonObject> objects(const QJsonArray &array);
// The first object in the list whose `id` equals the given one.
std::optional<QJsonObject> findById(const QJsonArray &records, const QString &id);
// A copy of the list in which the record with the same `id` is replaced.
QJsonArray replacedById(const QJsonArray &records, const QJsonObject &record);
QJsonArray removedById(const QJsonArray &records, const QString &id);

bool hasPermission(const QJsonObject &organization, QLatin1StringView permission);

// --- timestamps ------------------------------------------------------------
// ISO 8601 date-time (with or without fraction, Z or offset). nullopt when
// the text is not a date-time.
std::optional<QDateTime> parseTimestamp(const QString &text);
std::optional<QDateTime> timestamp(const QJsonObject &record, QLatin1StringView key);
// Milliseconds since the epoch, or nullopt.
std::optional<qint64> timestampMs(const QJsonObject &record, QLatin1StringView key);
// The console's own form: UTC, milliseconds, suffix Z.
QString writeTimestamp(const QDateTime &time);
QString writeTimestampMs(qint64 msSinceEpoch);

} // namespace Records

namespace Permission {
inline constexpr QLatin1StringView MembersRead{"members.read"};
inline constexpr QLatin1StringView DevicesEnroll{"devices.enroll"};
inline constexpr QLatin1StringView MembersInvite{"members.invite"};
inline constexpr QLatin1StringView MembersRolesUpdate{"members.roles.update"};
inline constexpr QLatin1StringView MembersRemove{"members.remove"};
inline constexpr QLatin1StringView OrganizationUpdate{"organization.update"};
} // namespace Permission

namespace MetricKey {
inline constexpr QLatin1StringView CpuUtilization{"cpu.utilization_percent"};
inline constexpr QLatin1StringView MemoryUsed{"memory.used_bytes"};
inline constexpr QLatin1StringView MemoryTotal{"memory.total_bytes"};
inline constexpr QLatin1StringView StorageTotal{"storage.total_bytes"};
inline constexpr QLatin1StringView StorageUsed{"storage.used_bytes"};
inline constexpr QLatin1StringView StorageAvailable{"storage.available_bytes"};
inline constexpr QLatin1StringView TemperatureCelsius{"temperature.celsius"};
inline constexpr QLatin1StringView NetworkReceived{"network.received_bytes_total"};
inline constexpr QLatin1StringView NetworkTransmitted{"network.transmitted_bytes_total"};
inline constexpr QLatin1StringView OsUpdatePendingCount{"os_update.pending_count"};
// Keys that alert rules report.
inline constexpr QLatin1StringView CpuUsage{"cpu.usage_percent"};
inline constexpr QLatin1StringView AgentOffline{"agent.offline_seconds"};
inline constexpr QLatin1StringView StorageUsage{"storage.usage_percent"};
inline constexpr QLatin1StringView OsUpdatePending{"os_update.pending"};
// Keys of the demo organisation's own values.
inline constexpr QLatin1StringView MemoryUsage{"memory.usage_percent"};
inline constexpr QLatin1StringView TemperaturePackage{"temperature.package_celsius"};
inline constexpr QLatin1StringView NetworkReceivedMBps{"network.received_megabytes_per_second"};
inline constexpr QLatin1StringView UptimeSeconds{"uptime.seconds"};
} // namespace MetricKey

namespace SnapshotCategory {
inline constexpr QLatin1StringView Process{"process"};
inline constexpr QLatin1StringView Service{"service"};
inline constexpr QLatin1StringView Container{"container"};
inline constexpr QLatin1StringView VirtualMachine{"virtual_machine"};
inline constexpr QLatin1StringView OsUpdate{"os_update"};
inline constexpr QLatin1StringView Smart{"smart"};
inline constexpr QLatin1StringView Storage{"storage"};
inline constexpr QLatin1StringView Network{"network"};
} // namespace SnapshotCategory

namespace ModuleKey {
inline constexpr QLatin1StringView SystemCpu{"system.cpu"};
inline constexpr QLatin1StringView SystemMemory{"system.memory"};
inline constexpr QLatin1StringView SystemProcesses{"system.processes"};
inline constexpr QLatin1StringView SystemServices{"system.services"};
inline constexpr QLatin1StringView SystemUpdates{"system.updates"};
inline constexpr QLatin1StringView StorageFilesystems{"storage.filesystems"};
inline constexpr QLatin1StringView StorageSmart{"storage.smart"};
inline constexpr QLatin1StringView NetworkInterfaces{"network.interfaces"};
inline constexpr QLatin1StringView HardwareTemperatures{"hardware.temperatures"};
inline constexpr QLatin1StringView HardwareFans{"hardware.fans"};
inline constexpr QLatin1StringView HardwareBattery{"hardware.battery"};
inline constexpr QLatin1StringView HardwareGpu{"hardware.gpu"};
inline constexpr QLatin1StringView VirtualizationContainers{"virtualization.containers"};
inline constexpr QLatin1StringView VirtualizationVirtualMachines{"virtualization.virtual_machines"};
} // namespace ModuleKey

namespace RemoteActionState {
inline constexpr QLatin1StringView PendingApproval{"pending_approval"};
inline constexpr QLatin1StringView Queued{"queued"};
inline constexpr QLatin1StringView Delivered{"delivered"};
inline constexpr QLatin1StringView Running{"running"};
inline constexpr QLatin1StringView Succeeded{"succeeded"};
inline constexpr QLatin1StringView Failed{"failed"};
inline constexpr QLatin1StringView Rejected{"rejected"};
inline constexpr QLatin1StringView Canceled{"canceled"};
inline constexpr QLatin1StringView Expired{"expired"};
} // namespace RemoteActionState
