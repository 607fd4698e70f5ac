/*
 * Builds value and label pairs for device pickers and translates between a position and a device
 * id. The lookups work on the list options() returned, so positions include the optional "all"
 * entry.
 */
#include "app/pages/shared/DeviceChoices.h"

#include "service/Records.h"

#include <QVariantMap>

using namespace Qt::StringLiterals;

namespace DeviceChoices {

QVariantList options(const QJsonArray &devices, bool nameOnly, const QString &allLabel)
{
    QVariantList list;
    // The "all" entry comes first with an empty value and shifts each device down by one.
    if (!allLabel.isEmpty())
        list.append(QVariantMap{{u"value"_s, QString()}, {u"label"_s, allLabel}});
    for (const QJsonObject &device : Records::objects(devices)) {
        QString label = Records::str(device, "name"_L1);
        if (!nameOnly)
            label += u" · "_s + Records::str(device, "hostname"_L1);
        list.append(QVariantMap{{u"value"_s, Records::id(device)}, {u"label"_s, label}});
    }
    return list;
}

int indexOf(const QVariantList &options, const QString &value, int missing)
{
    for (int i = 0; i < options.size(); ++i) {
        // The first match wins; without one the caller's own number comes back.
        if (options.at(i).toMap().value(u"value"_s).toString() == value)
            return i;
    }
    return missing;
}

QString valueAt(const QVariantList &options, int index)
{
    return index >= 0 && index < options.size() ? options.at(index).toMap().value(u"value"_s).toString()
                                                : QString();
}

QString keptOrFirst(const QJsonArray &devices, const QString &chosen)
{
    // A choice still in the list is kept; otherwise the first device is taken, or an empty id when
    // there are none.
    if (Records::findById(devices, chosen))
        return chosen;
    const QList<QJsonObject> all = Records::objects(devices);
    return all.isEmpty() ? QString() : Records::id(all.first());
}

} // namespace DeviceChoices
