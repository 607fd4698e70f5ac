#pragma once

#include "State.h"

struct SeedOptions {
    qint64 startMs = 0;
    int mainDevices = 6;
    int points = 120;
};

// The seeded world: accounts, three organisations and their data, with
// every timestamp relative to startMs.
Store seedStore(const SeedOptions &options);

// Pieces of the seed, one file each.
struct DeviceSeed {
    QString name;
    QString hostname;
    QString operatingSystem;
    QString operatingSystemVersion;
    QString architecture;
    QString agentVersion;
    QString connection; // online, offline, never_connected
    qint64 lastSeenAgoMs = 0;
    qint64 createdAgoMs = 0;
    DeviceProfile profile;
};
QList<DeviceSeed> mainDeviceSeeds(int count);
QList<DeviceSeed> secondDeviceSeeds();
void addDevices(OrgData &org, const QList<DeviceSeed> &seeds, qint64 startMs);
QList<QJsonObject> moduleCatalogue();
QJsonArray snapshotsFor(const QJsonObject &device, const DeviceProfile &profile, qint64 observedMs);

void addMainActivity(Store &store, OrgData &org, qint64 startMs);
void addSecondActivity(Store &store, OrgData &org, qint64 startMs);
