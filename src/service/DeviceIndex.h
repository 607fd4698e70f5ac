#pragma once

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <optional>

// The devices of one Workspace by their id. The Workspace store builds one
// for each Workspace it puts in place, so that a page finds the device of
// each of its alerts or actions without walking the whole device list.
class DeviceIndex
{
public:
    DeviceIndex() = default;
    explicit DeviceIndex(const QJsonArray &devices);

    // The first device with this id (as Records::findById finds it).
    std::optional<QJsonObject> find(const QString &id) const;
    bool contains(const QString &id) const { return m_positions.contains(id); }
    // Whether this is the index of that list (O(1) for a shared copy of it).
    bool isOf(const QJsonArray &devices) const { return m_devices == devices; }

private:
    QJsonArray m_devices;
    QHash<QString, qsizetype> m_positions; // id -> its first entry
};
