#pragma once

#include "app/core/TableExport.h"
#include "app/pages/devices/detail/DeviceTab.h"
#include "app/pages/shared/KeyedRowModel.h"

#include <QVariantList>
#include <QVariantMap>

// The network tab: summary tiles, the interface table and the receive chart.
class DeviceNetworkTab : public DeviceTab
{
    Q_OBJECT
    QML_ELEMENT

    // [{key, label, icon, valueText}]
    Q_PROPERTY(QVariantList tiles READ tiles NOTIFY changed)
    // Roles: name, address, speed, receivedText, transmittedText, statusText, healthy.
    Q_PROPERTY(KeyedRowModel *interfaces READ interfaces CONSTANT)
    Q_PROPERTY(QString receiveRateText READ receiveRateText NOTIFY changed)
    // {values, times}
    Q_PROPERTY(QVariantMap receiveSeries READ receiveSeries NOTIFY changed)

public:
    explicit DeviceNetworkTab(QObject *parent = nullptr);

    QVariantList tiles() const { return m_tiles; }
    KeyedRowModel *interfaces() const { return m_interfaces; }
    QString receiveRateText() const { return m_receiveRateText; }
    QVariantMap receiveSeries() const { return m_receiveSeries; }

    // The interface table as shown; the file named after the device.
    CsvTable csvTable() const;
    Q_INVOKABLE QCoro::QmlTask exportCsv();

protected:
    void rebuild(const Workspace &ws, const QJsonObject &device) override;

private:
    QVariantList m_tiles;
    KeyedRowModel *m_interfaces;
    QString m_receiveRateText;
    QVariantMap m_receiveSeries;
    QString m_deviceName;
};
