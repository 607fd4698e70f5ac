#pragma once

#include "service/Workspace.h"

#include <QList>
#include <QString>
#include <optional>

namespace Derivations {

// The capacity figures of one file system, from its latest values.
struct StorageVolume {
    QString key; // "{disk}:{mount}" after the fallbacks
    QString disk; // label `disk`, or "Unbekannt"
    QString mount; // label `mount`, or "—"
    double total = 0;
    double used = 0;
    double available = 0;
    double percent = 0; // used of total, 0..100 (0 when there is no usable total)

    bool operator==(const StorageVolume &) const = default;
};

// One volume per `storage.total_bytes` point in list order, with the used and
// available points of the same labels; later volumes with an earlier key are
// dropped.
QList<StorageVolume> storageVolumes(const Workspace &ws, const QString &deviceId);
// `percent` of the volume mounted at "/" (else of the first volume), or none
// when there are no volumes.
std::optional<double> rootVolumePercent(const Workspace &ws, const QString &deviceId);

} // namespace Derivations
