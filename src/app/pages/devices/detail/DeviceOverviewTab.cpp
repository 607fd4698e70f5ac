/*
 * Condenses one device into four metric cards, a list of system facts and three short health
 * lines. A rebuild derives everything again from the Workspace and the device record and
 * overwrites the members that the properties return. The cards are first described as plain
 * structs and then converted in one loop, which keeps the formatting and the map keys the same for
 * all four. Wording that follows rules comes from DetailTexts, and the lines drawn in the cards
 * from DetailCharts.
 */
#include "app/pages/devices/detail/DeviceOverviewTab.h"

#include "app/pages/devices/detail/DetailCharts.h"
#include "app/pages/devices/detail/DetailTexts.h"
#include "monitoring/Formatters.h"
#include "monitoring/MetricDerivations.h"
#include "monitoring/SmartReaders.h"
#include "monitoring/StorageVolumes.h"
#include "service/Records.h"

namespace {

// Only the agent version asks for a chip; the default keeps the other rows plain.
QVariantMap fact(const QString &term, const QString &value, bool chip = false)
{
    return {{QStringLiteral("term"), term}, {QStringLiteral("value"), value}, {QStringLiteral("chip"), chip}};
}

} // namespace

void DeviceOverviewTab::rebuild(const Workspace &ws, const QJsonObject &device)
{
    const QString id = deviceId();
    using namespace Formatters;
    // This value and the next are read once, since each feeds both the text of its card and its
    // flat line.
    const std::optional<double> temperature = Derivations::hottestTemperatureValue(ws, id);
    const std::optional<double> storage = Derivations::rootVolumePercent(ws, id);
    // The value stays optional until formatValue() turns it into text, so a missing reading is not
    // mistaken for zero.
    struct Card {
        QString key, label, icon;
        QString figure;
        QString unit;
        std::optional<double> value;
        ChartSeries series;
    };
    // The order here is the order of the cards. CPU and memory draw their history, storage and
    // temperature only a level: 42 becomes the two values 42 and 42 without times, and no reading
    // gives the placeholder series.
    const QList<Card> cards{
        {QStringLiteral("cpu"), QStringLiteral("CPU"), QStringLiteral("cpu"), QStringLiteral("cpu"),
         Unit::Percent, Derivations::latestValue(ws, id, MetricKey::CpuUtilization),
         DetailCharts::cpu(ws, id)},
        {QStringLiteral("memory"), QStringLiteral("Arbeitsspeicher"), QStringLiteral("memory"),
         QStringLiteral("memory"), Unit::Percent, Derivations::memoryPercent(ws, id),
         DetailCharts::memory(ws, id)},
        {QStringLiteral("storage"), QStringLiteral("Speicher"), QStringLiteral("hardDrive"),
         QStringLiteral("storage"), Unit::Percent, storage, DetailCharts::flat(storage)},
        {QStringLiteral("temperature"), QStringLiteral("Temperatur"), QStringLiteral("thermometer"),
         QStringLiteral("temperature"), Unit::Celsius, temperature, DetailCharts::flat(temperature)},
    };
    // The list is a member and outlives the rebuild; without clearing it, four more cards would be
    // added each time.
    m_metricCards.clear();
    for (const Card &c : cards) {
        // The unit is passed on beside the finished text, because the series holds bare numbers
        // that carry no unit.
        m_metricCards.append(
            QVariantMap{{QStringLiteral("key"), c.key},
                        {QStringLiteral("label"), c.label},
                        {QStringLiteral("icon"), c.icon},
                        {QStringLiteral("figure"), c.figure},
                        {QStringLiteral("valueText"), formatValue(c.value, c.unit)},
                        {QStringLiteral("accessibleLabel"), c.label + QStringLiteral("-Verlauf")},
                        {QStringLiteral("unit"), c.unit},
                        {QStringLiteral("series"), c.series.toVariant()}});
    }

    // Used twice below: version 1.4.0 appears as "v1.4.0" in the chip and as "Agent v1.4.0" in the
    // separate line.
    const QString agent = Records::str(device, QLatin1StringView("agent_version"));
    // Absent texts fall back to the common placeholder. The last contact is passed on as an
    // optional instead, which leaves the wording for a missing time to formatRelativeTime().
    m_systemRows = {
        fact(QStringLiteral("Betriebssystem"),
             Records::str(device, QLatin1StringView("operating_system"), missing())),
        fact(QStringLiteral("Version"),
             Records::str(device, QLatin1StringView("operating_system_version"), missing())),
        fact(QStringLiteral("Architektur"),
             Records::str(device, QLatin1StringView("architecture"), missing())),
        fact(QStringLiteral("Agent"), QStringLiteral("v") + agent, true),
        fact(QStringLiteral("Letzter Kontakt"),
             formatRelativeTime(Records::optStr(device, QLatin1StringView("last_seen_at")), nowMs())),
    };
    m_smartSummary = DetailTexts::smartSummary(Derivations::smartDisks(ws, id));
    m_agentLine = QStringLiteral("Agent v") + agent;
    // A missing count stays an empty optional up to updateLine(), which has its own text for it.
    m_updateLine = DetailTexts::updateLine(Derivations::pendingUpdateCount(ws, id));
}
