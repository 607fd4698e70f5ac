/*
 * Sorts the whole list by parsed time before cutting it, so the limit drops the oldest records.
 */
#include "ListOrder.h"

#include "TimeText.h"

#include <algorithm>

QJsonArray newestFirst(QList<QJsonObject> records, const char *timeMember, int limit)
{
    const QLatin1String member(timeMember);
    // Stable, so equal times keep their incoming order; an unreadable time counts as 0.
    std::stable_sort(records.begin(), records.end(), [&](const QJsonObject &a, const QJsonObject &b) {
        return TimeText::parse(a.value(member).toString()).value_or(0)
            > TimeText::parse(b.value(member).toString()).value_or(0);
    });
    QJsonArray array;
    for (const QJsonObject &record : records) {
        if (array.size() >= limit)
            break;
        array.append(record);
    }
    return array;
}
