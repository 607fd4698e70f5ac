/*
 * Runs arbitrary JSON and whole Workspaces through parsers, formatters and derivations, and
 * discards the results, since only a crash or sanitizer report counts. A recursive walk hands each
 * string and number to the helpers for its type, whatever field it came from. For a Workspace, the
 * raw lists are walked first, then the derivations run per device and the notification texts per
 * alert.
 */
#include "RecordExercise.h"

#include "monitoring/AlertNotifications.h"
#include "monitoring/AlertTitles.h"
#include "monitoring/Formatters.h"
#include "monitoring/MetricDerivations.h"
#include "monitoring/NetworkRates.h"
#include "monitoring/SmartReaders.h"
#include "monitoring/StorageVolumes.h"
#include "service/Records.h"
#include "service/WorkspaceLoader.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

// A fixed "now", so that a replayed input takes the same path every time.
constexpr qint64 NowMs = 1767225600000; // 2026-01-01T00:00:00Z
// The outermost value has depth 0, so values down to depth 8 are visited and deeper ones skipped,
// which bounds the recursion.
constexpr int MaxDepth = 8;

void text(const QString &s)
{
    using namespace Formatters;
    (void)formatShortDate(s);
    (void)formatDayTime(s);
    (void)formatDateTime(s);
    (void)formatDate(s);
    (void)formatRelativeTime(std::optional<QString>(s), NowMs);
    (void)platformLabel(s);
    (void)initials(s);
    (void)alertTitle(s);
    (void)AlertNotifications::metricLabel(s);
    (void)Records::parseTimestamp(s);
    (void)SeriesAnswer::parseTimestampMs(s);
}

// The bound in the last call comes before the cast because converting a double outside the range
// of qint64 is undefined behaviour.
void number(double v)
{
    using namespace Formatters;
    (void)plainNumber(v);
    (void)formatNumber(v);
    (void)formatFileSize(v);
    for (const QLatin1StringView unit : {Unit::Bytes, Unit::BytesPerSecond, Unit::Percent, Unit::Celsius,
                                         Unit::Seconds, QLatin1StringView("rpm")})
        (void)formatValue(v, unit);
    (void)roundHalfUp(v);
    for (int decimals = 0; decimals <= 3; ++decimals)
        (void)fixedHalfAwayFromZero(v, decimals);
    (void)Records::writeTimestampMs(qint64(qBound(-8.64e15, v, 8.64e15)));
}

// Booleans and nulls match no branch and end the walk there.
void walk(const QJsonValue &value, int depth)
{
    if (depth > MaxDepth)
        return;
    if (value.isString())
        text(value.toString());
    else if (value.isDouble())
        number(value.toDouble());
    else if (value.isArray())
        for (const QJsonValue &entry : value.toArray())
            walk(entry, depth + 1);
    else if (value.isObject()) {
        // The object is also passed on as a whole, so the helpers that pick fields meet objects of
        // any shape.
        const QJsonObject object = value.toObject();
        (void)Records::id(object);
        (void)alertTitle(object);
        for (auto it = object.begin(); it != object.end(); ++it)
            walk(it.value(), depth + 1);
    }
}

void device(const Workspace &ws, const QString &id)
{
    using namespace Derivations;
    // Adds keys to those of the loader, so that these metrics go through the general series
    // functions too.
    QStringList keys = WorkspaceLoader::seriesMetricKeys();
    for (const QLatin1StringView key : {MetricKey::StorageTotal, MetricKey::TemperatureCelsius,
                                        MetricKey::OsUpdatePendingCount, MetricKey::MemoryUsage})
        keys.append(key);
    for (const QString &key : std::as_const(keys)) {
        (void)latestPoints(ws, id, key);
        (void)latestValue(ws, id, key);
        (void)chartValues(ws, id, key);
    }
    for (const QLatin1StringView counter : {MetricKey::NetworkReceived, MetricKey::NetworkTransmitted}) {
        (void)networkRateSeries(ws, id, counter);
        (void)currentNetworkRate(ws, id, counter);
    }
    (void)networkInterfaces(ws, id);
    (void)memoryPercent(ws, id);
    (void)memoryPercentSeries(ws, id);
    (void)hottestTemperatureValue(ws, id);
    (void)pendingUpdateCount(ws, id);
    (void)storageVolumes(ws, id);
    (void)rootVolumePercent(ws, id);
    for (const QLatin1StringView category :
         {SnapshotCategory::Process, SnapshotCategory::Service, SnapshotCategory::Container,
          SnapshotCategory::VirtualMachine, SnapshotCategory::OsUpdate, SnapshotCategory::Storage,
          SnapshotCategory::Network}) {
        // A row that is not an object turns into an empty one and yields no cells, so the row
        // itself is passed to cellText as well.
        for (const QJsonValue &row : snapshotRows(ws, id, category)) {
            const QJsonObject cells = row.toObject();
            for (auto it = cells.begin(); it != cells.end(); ++it)
                (void)cellText(it.value());
            (void)cellText(row);
        }
    }
    // An entry that is not an object becomes an empty one, which tries the readers with all fields
    // absent.
    for (const QJsonValue &disk : smartDisks(ws, id)) {
        const QJsonObject d = disk.toObject();
        (void)smartPassed(d);
        (void)smartTemperature(d);
        (void)smartPowerOnHours(d);
        (void)smartDiskLabel(d);
    }
}

} // namespace

void RecordExercise::values(const QJsonValue &value) { walk(value, 0); }

void RecordExercise::workspace(const Workspace &ws)
{
    for (const QJsonArray &list :
         {ws.organizations, ws.devices, ws.alerts, ws.members, ws.invitations, ws.roles, ws.reports,
          ws.reportSchedules, ws.remoteActions, ws.registrationCodes})
        walk(list, 0);
    walk(ws.user, 0);
    // Converted back to JSON, the points take the same walk as the plain lists.
    for (const RecordList &points : ws.metrics)
        walk(points.toJson(), 0);
    for (const RecordList &snapshots : ws.snapshots)
        walk(snapshots.toJson(), 0);

    // Ids are collected as they come: a repeated one just runs its device again.
    QStringList ids;
    for (const QJsonValue &d : ws.devices)
        ids.append(Records::id(d.toObject()));
    ids.append(QString()); // a device the lists do not know
    for (const QString &id : std::as_const(ids))
        device(ws, id);

    // An alert may name a device that is not in the list, so owner is optional and body is called
    // either way.
    for (const QJsonObject &alert : Records::objects(ws.alerts)) {
        const std::optional<QJsonObject> owner
            = Records::findById(ws.devices, Records::str(alert, QLatin1StringView("device_id")));
        (void)AlertNotifications::title(alert);
        (void)AlertNotifications::body(alert, owner);
        (void)AlertNotifications::hasNotifiableSeverity(alert);
    }
}
