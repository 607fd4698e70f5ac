#pragma once

#include "app/core/TableExport.h"
#include "service/DeviceIndex.h"
#include "service/Workspace.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQmlIntegration>
#include <optional>

// The rules of the device list and the registration codes, read from one
// Workspace. Pure, so they are tested without a view.
namespace DeviceList {
Q_NAMESPACE
QML_ELEMENT

// The connection filter of the list.
enum class Filter { All, Online, Offline };
Q_ENUM_NS(Filter)

struct Counts {
    int all = 0;
    int online = 0;
    int offline = 0; // every status other than online, never connected included
};
Counts counts(const Workspace &ws);

// The device with that id, else the first device, else none.
std::optional<QJsonObject> shownDevice(const Workspace &ws, const QString &selectedId);

// One device of the list, made once per device list: its row (id, name,
// hostname, platform, online; selected false), its search text in lower
// case, whether it is online.
struct Entry {
    QVariantMap row;
    QString searchText; // "{name} {hostname}"
    bool online = false;
};
QList<Entry> entries(const Workspace &ws);

// The devices whose "{name} {hostname}" contains the search text (both in
// lower case) and that pass the filter, in Workspace order: id, name,
// hostname, platform, online, selected. The rows share their data with the
// entries (all but the selected one), so comparing them is cheap.
QList<QVariantMap> visibleRows(const QList<Entry> &entries, const QString &search, Filter filter,
                               const QString &shownId);
QList<QVariantMap> visibleRows(const Workspace &ws, const QString &search, Filter filter,
                               const QString &shownId);

// Pending codes that have not yet expired, in list order: id, name, line.
// An expired code can no longer enrol anything, so it is not offered.
QList<QVariantMap> openCodeRows(const Workspace &ws, qint64 nowMs);

bool mayEnroll(const Workspace &ws);

// "Online", "Offline", "Nicht verbunden"; any other status as it is.
QString connectionLabel(const QString &status);
// The devices of the visible rows as a CSV table, in the rows' order.
CsvTable csvTable(const DeviceIndex &devices, const QList<QVariantMap> &visibleRows);

} // namespace DeviceList
