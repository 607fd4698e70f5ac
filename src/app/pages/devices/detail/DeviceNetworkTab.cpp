/*
 * Builds the network tab's tiles, interface table and receive chart from the Workspace, and offers
 * the table as CSV. A rebuild replaces all of them together, so they describe the same Workspace.
 * The export derives nothing anew: it reads the rows in the table model and the device name
 * remembered by the last rebuild. Tiles and chart deal in rates, while the table shows the totals
 * of each interface.
 */
#include "app/pages/devices/detail/DeviceNetworkTab.h"

#include "app/pages/devices/detail/DetailCharts.h"
#include "monitoring/Formatters.h"
#include "monitoring/NetworkRates.h"
#include "service/Records.h"

DeviceNetworkTab::DeviceNetworkTab(QObject *parent)
    : DeviceTab(parent), m_interfaces(new KeyedRowModel({"name", "address", "speed", "receivedText",
                                                         "transmittedText", "statusText", "healthy"},
                                                        "name", this))
{
}

// Each column pairs a German head with the role it is read from, so renaming a role means changing
// it here, in the constructor and in rebuild(). "healthy" is left out, as "statusText" already
// says the same in words. A device named "nas" gives the file "nas-netzwerk.csv".
CsvTable DeviceNetworkTab::csvTable() const
{
    return csvTableOf(m_deviceName + QStringLiteral("-netzwerk.csv"),
                      {{QStringLiteral("Schnittstelle"), QStringLiteral("name")},
                       {QStringLiteral("Adresse"), QStringLiteral("address")},
                       {QStringLiteral("Geschwindigkeit"), QStringLiteral("speed")},
                       {QStringLiteral("Empfangen gesamt"), QStringLiteral("receivedText")},
                       {QStringLiteral("Gesendet gesamt"), QStringLiteral("transmittedText")},
                       {QStringLiteral("Status"), QStringLiteral("statusText")}},
                      m_interfaces->rows());
}

QCoro::QmlTask DeviceNetworkTab::exportCsv()
{
    // The controller can be null, so it is tested before it is asked for the export service;
    // saveFor() then receives null instead.
    return TableExport::saveFor(controller() ? controller()->tableExport() : nullptr, csvTable());
}

void DeviceNetworkTab::rebuild(const Workspace &ws, const QJsonObject &device)
{
    // Kept as a member because csvTable() is called later, when the device record is no longer at
    // hand.
    m_deviceName = Records::str(device, QLatin1StringView("name"));
    using namespace Formatters;
    const QString id = deviceId();
    const QString received = MetricKey::NetworkReceived;
    const QList<Derivations::InterfaceTotals> interfaces = Derivations::networkInterfaces(ws, id);
    // Formatted once and used for both the property and the first tile, so the two cannot differ.
    m_receiveRateText = formatValue(Derivations::currentNetworkRate(ws, id, received), Unit::BytesPerSecond);
    auto tile = [](const QString &key, const QString &label, const QString &icon, const QString &value) {
        return QVariantMap{{QStringLiteral("key"), key},
                           {QStringLiteral("label"), label},
                           {QStringLiteral("icon"), icon},
                           {QStringLiteral("valueText"), value}};
    };
    m_tiles = {tile(QStringLiteral("received"), QStringLiteral("Empfang"), QStringLiteral("download"),
                    m_receiveRateText),
               tile(QStringLiteral("transmitted"), QStringLiteral("Versand"), QStringLiteral("share"),
                    formatValue(Derivations::currentNetworkRate(ws, id, MetricKey::NetworkTransmitted),
                                Unit::BytesPerSecond)),
               tile(QStringLiteral("interfaces"), QStringLiteral("Schnittstellen"), QStringLiteral("network"),
                    QString::number(interfaces.size()))};

    // The agent reports no per-interface state: every row carries the device's.
    const bool online
        = Records::str(device, QLatin1StringView("connection_status")) == QLatin1String("online");
    // Any connection status other than exactly "online" gives "Offline" and an unhealthy row, an
    // absent status included.
    QList<QVariantMap> rows;
    for (const Derivations::InterfaceTotals &i : interfaces) {
        // Address and speed have no source in the interface totals, so both columns show the
        // placeholder. The byte counts are totals and therefore use plain bytes, not bytes per
        // second.
        rows.append(
            {{QStringLiteral("name"), i.name},
             {QStringLiteral("address"), missing()},
             {QStringLiteral("speed"), missing()},
             {QStringLiteral("receivedText"), formatValue(i.received, Unit::Bytes)},
             {QStringLiteral("transmittedText"), formatValue(i.transmitted, Unit::Bytes)},
             {QStringLiteral("statusText"), online ? QStringLiteral("Erfasst") : QStringLiteral("Offline")},
             {QStringLiteral("healthy"), online}});
    }
    m_interfaces->setRows(rows);
    // The first reading of an interface only serves as the base for the next: three readings at
    // rising times yield two points in time. The loopback interface "lo" adds no times.
    m_receiveSeries = DetailCharts::networkRate(ws, id, received).toVariant();
}
