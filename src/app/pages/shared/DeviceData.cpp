#include "app/pages/shared/DeviceData.h"

bool sameDeviceData(const Workspace &a, const Workspace &b)
{
    // QJsonArray compares a shared copy at once.
    return a.devices == b.devices && a.metrics.isSharedWith(b.metrics)
        && a.snapshots.isSharedWith(b.snapshots) && a.modules.isSharedWith(b.modules)
        && a.series.isSharedWith(b.series);
}
