/*
 * Holds the fixed device table of the demo and turns its rows into JSON device records. The table
 * keeps ages in seconds, and they become timestamps only when a caller passes the time base. Other
 * demo code reaches a device by its position here, through deviceId() or deviceProfiles().at(), so
 * inserting or reordering rows changes which device that code talks about.
 */
#include "demo/DemoDevices.h"

#include "service/Records.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace Demo {

QString timeBefore(qint64 timeBaseMs, double seconds)
{
    // Rounding to whole milliseconds keeps fractions of a second, so 0.5 becomes 500 ms. A
    // negative argument moves the result past the base, which is all timeAfter() relies on.
    return Records::writeTimestampMs(timeBaseMs - qint64(std::llround(seconds * 1000.0)));
}

QString timeAfter(qint64 timeBaseMs, double seconds) { return timeBefore(timeBaseMs, -seconds); }

const QList<DeviceProfile> &deviceProfiles()
{
    // Built once on first use and constant from then on, so references to it stay valid. Values
    // fill DeviceProfile in declaration order: the first row is online, seen 18 s ago, enrolled
    // 8640000 s (100 days) ago, then 31, 54 and 68 percent for CPU, memory and storage.
    static const QList<DeviceProfile> profiles{
        {u"a9478d35-e46d-4bd1-8687-651169acb120"_s, u"Mac Studio – Schnitt"_s, u"tz-mac-studio-01"_s,
         u"macos"_s, u"macOS"_s, u"15.5 Sequoia"_s, u"arm64"_s, u"0.5.0"_s, true, 18, 8640000, 31, 54, 68, 58,
         12.5, 778800},
        {u"0f145889-f1ce-4ca1-8365-130834fa5411"_s, u"Workstation Berlin 01"_s, u"ber-ws-01"_s, u"windows"_s,
         u"Windows 11 Pro"_s, u"24H2 · Build 26100.4652"_s, u"x86_64"_s, u"0.5.0"_s, true, 31, 6480000, 18,
         62, 71, 51, 4.2, 1248600},
        {u"a0eb3080-adab-43fc-af28-715231129378"_s, u"Rendernode 02"_s, u"render-02"_s, u"windows"_s,
         u"Windows 11 Pro"_s, u"23H2 · Build 22631.5624"_s, u"x86_64"_s, u"0.4.8"_s, true, 42, 14040000, 87,
         78, 82, 79, 38, 1248600},
        {u"6d332327-fe23-41d8-80d5-f636714ad5d2"_s, u"Hypervisor München"_s, u"muc-hv-01"_s, u"linux"_s,
         u"Ubuntu Server"_s, u"24.04.2 LTS"_s, u"x86_64"_s, u"0.5.0"_s, true, 27, 21600000, 46, 69, 64, 63,
         19, 1248600},
        {u"81ce350f-f91f-48bc-b4fb-fc5684657c52"_s, u"MacBook Außendienst"_s, u"mbp-sales-07"_s, u"macos"_s,
         u"macOS"_s, u"15.4 Sequoia"_s, u"arm64"_s, u"0.5.0"_s, false, 8460, 3888000, 8, 41, 55, 43, 0.3,
         1248600},
        {u"31d760e7-cdb1-4de7-8385-7f24eebdcf18"_s, u"Empfang Altgerät"_s, u"ber-rec-legacy"_s, u"windows"_s,
         u"Windows 10 Pro"_s, u"22H2 · Build 19045.6093"_s, u"x86_64"_s, u"0.4.4"_s, false, 184200, 31536000,
         0, 0, 76, 0, 0, 1248600},
    };
    return profiles;
}

// The index must be 0 to 5, as at() does not clamp it.
QString deviceId(int index) { return deviceProfiles().at(index).id; }

QString observedAt(const DeviceProfile &profile, qint64 timeBaseMs)
{
    return timeBefore(timeBaseMs, double(profile.lastSeenSeconds));
}

QJsonObject deviceRecord(const DeviceProfile &p, qint64 timeBaseMs)
{
    // The connection status follows the online flag alone, not the age of the last contact, so a
    // changed row must keep the two in step.
    return QJsonObject{
        {u"id"_s, p.id},
        {u"organization_id"_s, OrganizationId},
        {u"name"_s, p.name},
        {u"hostname"_s, p.hostname},
        {u"platform"_s, p.platform},
        {u"operating_system"_s, p.operatingSystem},
        {u"operating_system_version"_s, p.operatingSystemVersion},
        {u"architecture"_s, p.architecture},
        {u"agent_version"_s, p.agentVersion},
        {u"lifecycle_status"_s, u"active"_s},
        {u"connection_status"_s, p.online ? u"online"_s : u"offline"_s},
        {u"last_seen_at"_s, timeBefore(timeBaseMs, double(p.lastSeenSeconds))},
        {u"created_at"_s, timeBefore(timeBaseMs, double(p.enrolledSeconds))},
    };
}

QJsonArray deviceRecords(qint64 timeBaseMs)
{
    QJsonArray out;
    for (const DeviceProfile &p : deviceProfiles())
        out.append(deviceRecord(p, timeBaseMs));
    return out;
}

} // namespace Demo
