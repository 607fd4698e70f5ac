#include "monitoring/AlertMerge.h"

#include "service/Records.h"

#include <QHash>
#include <utility>

namespace {

// An alert by its id and by how many before it carry that id: a list that
// repeats an id pairs its entries in order, so that a change to one of them
// is not taken for a change to the others.
using Slot = std::pair<QString, int>;

QList<Slot> slotsOf(const QJsonArray &alerts)
{
    QHash<QString, int> seen;
    QList<Slot> result;
    for (const QJsonValue &entry : alerts) {
        const QString id = Records::id(entry.toObject());
        result.append({id, seen[id]++});
    }
    return result;
}

QHash<Slot, QJsonObject> bySlot(const QJsonArray &alerts)
{
    const QList<Slot> keys = slotsOf(alerts);
    QHash<Slot, QJsonObject> index;
    for (qsizetype i = 0; i < keys.size(); ++i)
        index.insert(keys.at(i), alerts.at(i).toObject());
    return index;
}

} // namespace

QJsonArray mergePolledAlerts(const QJsonArray &polled, const QJsonArray &atSend, const QJsonArray &current)
{
    const QHash<Slot, QJsonObject> before = bySlot(atSend);
    const QHash<Slot, QJsonObject> now = bySlot(current);
    const QList<Slot> polledSlots = slotsOf(polled);
    QJsonArray merged;
    for (qsizetype i = 0; i < polledSlots.size(); ++i) {
        const Slot &slot = polledSlots.at(i);
        const auto mine = now.constFind(slot);
        const bool changedMeanwhile = mine != now.constEnd() && before.value(slot) != *mine;
        merged.append(changedMeanwhile ? QJsonValue(*mine) : polled.at(i));
    }
    return merged;
}
