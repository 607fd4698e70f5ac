#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

// The demo organisation's six devices and the per-device figures the rest of
// the demo data is made from. Everything is fixed relative to the demo time
// base T (milliseconds since the epoch), so it stays put while the console
// runs and only the relative-time texts age.
namespace Demo {

inline constexpr QLatin1StringView OrganizationId{"04f31615-8492-4d19-9e93-d54931eb9831"};
inline constexpr QLatin1StringView UserId{"b1a24cbb-9c51-4686-97f6-4c122c8c8be4"};

// Seconds before (negative: after) T, written as the console writes timestamps.
QString timeBefore(qint64 timeBaseMs, double seconds);
QString timeAfter(qint64 timeBaseMs, double seconds);

struct DeviceProfile {
    QString id;
    QString name;
    QString hostname;
    QString platform;
    QString operatingSystem;
    QString operatingSystemVersion;
    QString architecture;
    QString agentVersion;
    bool online = false;
    qint64 lastSeenSeconds = 0; // last contact, seconds before T
    qint64 enrolledSeconds = 0; // created_at, seconds before T
    // Base values: the device's latest figures, also the centre of its series.
    double cpuPercent = 0;
    double memoryPercent = 0;
    double storagePercent = 0;
    double temperatureCelsius = 0;
    double networkMegabytesPerSecond = 0;
    double uptimeSeconds = 0;
};

// The six devices, in the order the demo lists them.
const QList<DeviceProfile> &deviceProfiles();

// Position of a device in deviceProfiles(), counted from 0.
QString deviceId(int index);

QJsonObject deviceRecord(const DeviceProfile &profile, qint64 timeBaseMs);
QJsonArray deviceRecords(qint64 timeBaseMs);

// `observed_at` of a device's latest values and snapshots: its last contact.
QString observedAt(const DeviceProfile &profile, qint64 timeBaseMs);

} // namespace Demo
