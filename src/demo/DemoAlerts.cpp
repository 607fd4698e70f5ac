/*
 * Expands a fixed table of seeds into JSON alert objects whose times all hang on one base T.
 * alertRecords() walks the table in order and alertRecord() fills in each object, finding the
 * device id by position in deviceProfiles(), so reordering the devices moves alerts to other
 * machines.
 */
#include "demo/DemoAlerts.h"

#include "demo/DemoDevices.h"

#include <QList>

using namespace Qt::StringLiterals;

namespace Demo {

QJsonObject alertRecord(const AlertSeed &seed, qint64 T)
{
    // A status other than these three leaves all flags false: the count is 1 and both
    // acknowledged_at and resolved_at are null.
    const bool open = seed.status == u"open"_s;
    const bool acknowledged = seed.status == u"acknowledged"_s;
    const bool resolved = seed.status == u"resolved"_s;
    // These seconds count back from T, so subtracting from them means later: evt-03 with 1320
    // first triggers at T-3120 s, last at T-1320 s and is acknowledged at T-1260 s. An
    // acknowledged seed below 60, or a resolved one below 120, would get a time after T.
    const double s = double(seed.secondsAgo);
    return QJsonObject{
        {u"id"_s, seed.id},
        {u"organization_id"_s, OrganizationId},
        {u"rule_id"_s, u"rule-"_s + seed.id},
        {u"device_id"_s, deviceId(seed.deviceIndex)},
        {u"metric_key"_s, seed.metricKey},
        {u"labels"_s, QJsonObject{}},
        {u"severity"_s, seed.severity},
        {u"status"_s, seed.status},
        {u"observed_value"_s, seed.observedValue},
        {u"threshold_value"_s, seed.thresholdValue},
        {u"occurrence_count"_s, open ? 4 : 1},
        {u"first_triggered_at"_s, timeBefore(T, s + 1800)},
        {u"last_triggered_at"_s, timeBefore(T, s)},
        {u"acknowledged_at"_s, acknowledged ? QJsonValue(timeBefore(T, s - 60)) : QJsonValue()},
        {u"acknowledged_by_user_id"_s, QJsonValue()},
        {u"acknowledgment_note"_s, QJsonValue()},
        {u"resolved_at"_s, resolved ? QJsonValue(timeBefore(T, s - 120)) : QJsonValue()},
        {u"resolved_by_user_id"_s, QJsonValue()},
        {u"resolution_note"_s, QJsonValue()},
        {u"resolution_reason"_s, QJsonValue()},
        {u"suppressed_by"_s, QJsonValue()},
    };
}

QJsonArray alertRecords(qint64 T)
{
    // The offline alerts repeat lastSeenSeconds of devices 4 and 5 (8460 and 184200), and evt-04
    // observes 2 like PendingUpdates; keep them equal.
    static const QList<AlertSeed> seeds{
        {u"evt-01"_s, 2, u"critical"_s, u"open"_s, u"cpu.usage_percent"_s, 96.4, 90, 214},
        {u"evt-02"_s, 4, u"warning"_s, u"open"_s, u"agent.offline_seconds"_s, 8460, 300, 8460},
        {u"evt-03"_s, 3, u"warning"_s, u"acknowledged"_s, u"storage.usage_percent"_s, 86.2, 85, 1320},
        {u"evt-04"_s, 0, u"info"_s, u"resolved"_s, u"os_update.pending"_s, 2, 1, 13400},
        {u"evt-05"_s, 5, u"critical"_s, u"open"_s, u"agent.offline_seconds"_s, 184200, 300, 184200},
    };
    QJsonArray out;
    for (const AlertSeed &seed : seeds)
        out.append(alertRecord(seed, T));
    return out;
}

} // namespace Demo
