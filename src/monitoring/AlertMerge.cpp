/*
 * Indexes two snapshots of the alert list by id and walks the polled list, swapping in the current
 * version of an alert wherever it differs from the one at send time.
 */
#include "monitoring/AlertMerge.h"

#include "service/Records.h"

#include <QHash>

namespace {
QHash<QString, QJsonObject> byId(const QJsonArray &alerts)
{
    QHash<QString, QJsonObject> index;
    for (const QJsonObject &alert : Records::objects(alerts))
        index.insert(Records::id(alert), alert);
    return index;
}
} // namespace

QJsonArray mergePolledAlerts(const QJsonArray &polled, const QJsonArray &atSend, const QJsonArray &current)
{
    const QHash<QString, QJsonObject> before = byId(atSend);
    const QHash<QString, QJsonObject> now = byId(current);
    QJsonArray merged;
    for (const QJsonValue &entry : polled) {
        const QJsonObject alert = entry.toObject();
        const QString id = Records::id(alert);
        const auto mine = now.constFind(id);
        // An alert missing at send time compares as an empty object, so one added since counts as
        // changed. One missing from the current list is taken from the poll.
        const bool changedMeanwhile = mine != now.constEnd() && before.value(id) != *mine;
        merged.append(changedMeanwhile ? QJsonValue(*mine) : entry);
    }
    return merged;
}
