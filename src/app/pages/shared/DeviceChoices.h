#pragma once

#include <QJsonArray>
#include <QString>
#include <QVariantList>

// The device drop-downs of the page dialogs and filters: options as
// {value, label} maps, and the way between a chosen value and its index.
namespace DeviceChoices {

// One option per device, labelled "name · hostname" or, with `nameOnly`,
// by the name alone; `allLabel` non-empty puts an option with the empty
// value first.
QVariantList options(const QJsonArray &devices, bool nameOnly = false, const QString &allLabel = {});

// The index of the option with this value; `missing` when there is none.
int indexOf(const QVariantList &options, const QString &value, int missing = -1);

// The value of the option at this index; empty when out of range.
QString valueAt(const QVariantList &options, int index);

// The chosen device while it is still listed, else the first (or none).
QString keptOrFirst(const QJsonArray &devices, const QString &chosen);

} // namespace DeviceChoices
