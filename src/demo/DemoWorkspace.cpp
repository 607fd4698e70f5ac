/*
 * Assembles the demo workspace from the record builders, passing one time base to those that need
 * it so that their timestamps agree. The organisation-wide lists come first, then the metrics,
 * snapshots, modules and series, stored under each device's id. The finished workspace is built on
 * first use and handed out as copies.
 */
#include "demo/DemoWorkspace.h"

#include "demo/DemoAlerts.h"
#include "demo/DemoDevices.h"
#include "demo/DemoInventory.h"
#include "demo/DemoLists.h"
#include "demo/DemoLiveTelemetry.h"
#include "demo/DemoTelemetry.h"

#include <QDateTime>

namespace Demo {
namespace {

// Read during static initialisation, i.e. when the program is loaded, and
// never again.
const qint64 loadTime = QDateTime::currentMSecsSinceEpoch();

QJsonArray joined(QJsonArray first, const QJsonArray &second)
{
    for (const QJsonValue &v : second)
        first.append(v);
    return first;
}

} // namespace

qint64 demoTimeBase() { return loadTime; }

Workspace buildDemoWorkspace(qint64 T)
{
    Workspace w;
    w.organization = organizationRecord(T);
    w.organizations = organizationList(T);
    w.user = userRecord(T);
    w.devices = deviceRecords(T);
    w.alerts = alertRecords(T);
    w.members = memberRecords(T);
    w.roles = roleRecords();
    w.reports = reportRecords(T);
    w.reportSchedules = reportScheduleRecords(T);
    w.remoteActions = remoteActionRecords(T);

    const QJsonArray modules = moduleRecords();
    const QList<DeviceProfile> &profiles = deviceProfiles();
    for (int k = 0; k < profiles.size(); ++k) {
        // The profile and its position k are passed to different builders, so both must come from
        // the same list in the same order.
        const DeviceProfile &p = profiles.at(k);
        // The demo's own values first, the live-key values after them.
        w.metrics.insert(p.id, joined(ownLatestPoints(k, T), liveLatestPoints(k, T)));
        QJsonArray snapshots = inventorySnapshots(p, T);
        snapshots.append(smartSnapshot(k, T));
        w.snapshots.insert(p.id, snapshots);
        w.snapshotColumns.insert(p.id, inventoryColumns());
        w.modules.insert(p.id, modules);
        DeviceSeries series = ownSeries(k, T);
        // Merges the whole map; if a key were in both, the live series would replace the demo's
        // own.
        series.insert(liveSeries(k, T));
        w.series.insert(p.id, series);
    }
    return w;
}

Workspace assembleDemoWorkspace()
{
    // The first call fixes the time base for good, so it must come after static initialisation has
    // set loadTime.
    static const Workspace shared = buildDemoWorkspace(demoTimeBase());
    return shared;
}

} // namespace Demo
