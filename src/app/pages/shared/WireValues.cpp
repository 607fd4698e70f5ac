/*
 * Searches a table from the front, so the first match wins; a miss returns a copy of the fallback.
 */
#include "app/pages/shared/WireValues.h"

WireValue wireValue(const QList<WireValue> &table, const QString &value, const WireValue &fallback)
{
    for (const WireValue &entry : table) {
        if (entry.value == value)
            return entry;
    }
    WireValue unknown = fallback;
    unknown.value = value;
    if (unknown.label.isEmpty())
        unknown.label = value;
    return unknown;
}
