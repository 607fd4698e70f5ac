#include "service/DeviceIndex.h"

#include "service/Records.h"

DeviceIndex::DeviceIndex(const QJsonArray &devices) : m_devices(devices)
{
    m_positions.reserve(devices.size());
    for (qsizetype i = 0; i < devices.size(); ++i) {
        const QString id = Records::id(devices.at(i).toObject());
        if (!m_positions.contains(id))
            m_positions.insert(id, i);
    }
}

std::optional<QJsonObject> DeviceIndex::find(const QString &id) const
{
    const auto at = m_positions.constFind(id);
    if (at == m_positions.constEnd())
        return std::nullopt;
    return m_devices.at(*at).toObject();
}
