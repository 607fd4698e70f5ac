/*
 * Prepares the CPU, memory and network receive charts for a window of one or two hours. Choosing a
 * range stores it and calls refresh(); the rebuild then takes the full series, cuts them to the
 * last hour if asked, and joins them with titles and current values. The cut is measured from the
 * newest reading of all three series, so the charts share one start. The longer ranges are offered
 * as disabled entries and are refused by the setter as well.
 */
#include "app/pages/devices/detail/DevicePerformanceTab.h"

#include "app/pages/devices/detail/DetailCharts.h"
#include "monitoring/Formatters.h"
#include "monitoring/MetricDerivations.h"
#include "monitoring/NetworkRates.h"
#include "service/Records.h"

#include <algorithm>

namespace {

using Range = DevicePerformanceTab::Range;
// Series times are milliseconds since the epoch held as doubles, so the window length is too:
// 3,600,000.
constexpr double HourMs = 3600.0 * 1000.0;

// The newest time of any of the series: the window ends there, not at the
// clock, so a device that went quiet still shows its last hour.
double newestTime(const QList<ChartSeries> &series)
{
    // NaN stands for "no time found yet" and is also the result when no series has a usable time.
    double newest = qQNaN();
    for (const ChartSeries &s : series) {
        for (double t : s.times) {
            // Unknown times are stored as NaN and must be skipped. The test on newest lets the
            // first real time in, because a comparison with NaN is false and would never replace
            // it.
            if (!qIsNaN(t) && (qIsNaN(newest) || t > newest))
                newest = t;
        }
    }
    return newest;
}

} // namespace

void DevicePerformanceTab::setRange(Range range)
{
    // Day and week are valid enum values but have no data loaded, so they are refused here and not
    // just disabled in the list. Choosing the current range again causes no rebuild.
    if ((range != Range::OneHour && range != Range::TwoHours) || range == m_range)
        return;
    m_range = range;
    refresh();
}

QVariantList DevicePerformanceTab::ranges() const
{
    const QString tooltip = QStringLiteral("Die Konsole lädt die Messwerte der letzten zwei Stunden.");
    // The enum goes out as an int, and the tooltip is filled only where an entry is disabled and
    // needs a reason.
    auto entry = [](Range value, const QString &key, const QString &label, bool enabled, const QString &why) {
        return QVariantMap{{QStringLiteral("value"), int(value)},
                           {QStringLiteral("key"), key},
                           {QStringLiteral("label"), label},
                           {QStringLiteral("enabled"), enabled},
                           {QStringLiteral("tooltip"), why}};
    };
    return {entry(Range::OneHour, QStringLiteral("1h"), QStringLiteral("1 Std."), true, {}),
            entry(Range::TwoHours, QStringLiteral("2h"), QStringLiteral("2 Std."), true, {}),
            entry(Range::Day, QStringLiteral("24h"), QStringLiteral("24 Std."), false, tooltip),
            entry(Range::Week, QStringLiteral("7d"), QStringLiteral("7 Tage"), false, tooltip)};
}

QStringList DevicePerformanceTab::axisLabels() const
{
    // Five labels at even distances divide the axis into quarters: steps of 15 minutes for one
    // hour, 30 minutes for two.
    if (m_range == Range::OneHour)
        return {QStringLiteral("vor 60 Min."), QStringLiteral("vor 45 Min."), QStringLiteral("vor 30 Min."),
                QStringLiteral("vor 15 Min."), QStringLiteral("Jetzt")};
    return {QStringLiteral("vor 2 Std."), QStringLiteral("vor 90 Min."), QStringLiteral("vor 60 Min."),
            QStringLiteral("vor 30 Min."), QStringLiteral("Jetzt")};
}

void DevicePerformanceTab::rebuild(const Workspace &ws, const QJsonObject &)
{
    using namespace Formatters;
    const QString id = deviceId();
    const QString received = MetricKey::NetworkReceived;
    // The order must match the list of charts below, since the two are joined by index.
    QList<ChartSeries> series{DetailCharts::cpu(ws, id), DetailCharts::memory(ws, id),
                              DetailCharts::networkRate(ws, id, received)};
    // Two hours is all that is loaded, so that range uses the series uncut.
    if (m_range == Range::OneHour) {
        // One start serves all series: if CPU ends at 10:00 and the network at 09:58, each is cut
        // at 09:00. When no series has times the start is NaN, but then since() goes by the share
        // and ignores it.
        const double from = newestTime(series) - HourMs;
        // The share of 0.5 is one hour of the loaded two and counts only for a series without
        // times: of 120 values the last 60 stay, of 5 the last 3. The reference is needed to
        // replace the series in place.
        for (ChartSeries &s : series)
            s = s.since(from, 0.5);
    }
    struct Chart {
        QString key, title, icon;
        QString figure;
        QString unit;
        std::optional<double> value;
    };
    // The values are the current readings and do not depend on the range. The figure is separate
    // from the key: the network chart uses the figure "storage".
    const QList<Chart> charts{
        {QStringLiteral("cpu"), QStringLiteral("CPU-Auslastung"), QStringLiteral("cpu"),
         QStringLiteral("cpu"), Unit::Percent, Derivations::latestValue(ws, id, MetricKey::CpuUtilization)},
        {QStringLiteral("memory"), QStringLiteral("Arbeitsspeicher"), QStringLiteral("memory"),
         QStringLiteral("memory"), Unit::Percent, Derivations::memoryPercent(ws, id)},
        {QStringLiteral("network"), QStringLiteral("Netzwerkempfang"), QStringLiteral("network"),
         QStringLiteral("storage"), Unit::BytesPerSecond, Derivations::currentNetworkRate(ws, id, received)},
    };
    const QString span = m_range == Range::OneHour ? QStringLiteral("der letzten Stunde")
                                                   : QStringLiteral("der letzten zwei Stunden");
    // Emptied first, as a change of range rebuilds into the same member list.
    m_charts.clear();
    for (qsizetype i = 0; i < charts.size(); ++i) {
        const Chart &c = charts.at(i);
        m_charts.append(QVariantMap{{QStringLiteral("key"), c.key},
                                    {QStringLiteral("title"), c.title},
                                    {QStringLiteral("icon"), c.icon},
                                    {QStringLiteral("figure"), c.figure},
                                    {QStringLiteral("valueText"), formatValue(c.value, c.unit)},
                                    {QStringLiteral("subtitle"), QStringLiteral("Messwerte ") + span},
                                    {QStringLiteral("accessibleLabel"), c.title + QLatin1Char(' ') + span},
                                    {QStringLiteral("unit"), c.unit},
                                    {QStringLiteral("series"), series.at(i).toVariant()}});
    }
}
