#include "app/pages/devices/detail/DetailCharts.h"

#include "monitoring/MetricDerivations.h"
#include "monitoring/NetworkRates.h"
#include "service/Records.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

QList<double> timesOf(const SeriesList &points)
{
    QList<double> times;
    times.reserve(points.size());
    // The times of the points that carry a reading, as the values are.
    for (qsizetype i = 0; i < points.size(); ++i) {
        if (std::isnan(points.valueAt(i)))
            continue;
        const qint64 ms = points.timeAt(i);
        times.append(ms == SeriesPoint::NoTime ? qQNaN() : double(ms));
    }
    return times;
}

// Times are kept only when they pair up with the values one to one.
ChartSeries paired(QList<double> values, QList<double> times)
{
    if (times.size() != values.size())
        times.clear();
    return {std::move(values), std::move(times)};
}

} // namespace

QVariantMap ChartSeries::toVariant() const
{
    return {{QStringLiteral("values"), QVariant::fromValue(values)},
            {QStringLiteral("times"), QVariant::fromValue(times)}};
}

ChartSeries ChartSeries::since(double fromMs, double share) const
{
    ChartSeries out;
    if (times.isEmpty()) {
        const qsizetype keep = std::max<qsizetype>(2, qsizetype(std::ceil(values.size() * share)));
        out.values = values.mid(std::max<qsizetype>(0, values.size() - keep));
        return out;
    }
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (times.at(i) >= fromMs) {
            out.values.append(values.at(i));
            out.times.append(times.at(i));
        }
    }
    // A window with fewer than two points still draws its line.
    if (out.values.size() < 2)
        return {values.mid(std::max<qsizetype>(0, values.size() - 2)),
                times.mid(std::max<qsizetype>(0, times.size() - 2))};
    return out;
}

namespace DetailCharts {

ChartSeries cpu(const Workspace &ws, const QString &deviceId)
{
    const QString key = MetricKey::CpuUtilization;
    return paired(Derivations::chartValues(ws, deviceId, key),
                  timesOf(Derivations::seriesPoints(ws, deviceId, key)));
}

ChartSeries memory(const Workspace &ws, const QString &deviceId)
{
    // The percentages are paired with the times of the used-memory readings. If a percentage is
    // absent for some reading, the lengths differ and the series goes out without times.
    return paired(Derivations::memoryPercentSeries(ws, deviceId),
                  timesOf(Derivations::seriesPoints(ws, deviceId, MetricKey::MemoryUsed)));
}

ChartSeries networkRate(const Workspace &ws, const QString &deviceId, const QString &counterKey)
{
    // A rate belongs to the later reading of each pair; the readings of all
    // interfaces but the first of each meet at equal times.
    QHash<QString, qint64> firstOf;
    std::set<qint64> times;
    const SeriesList points = Derivations::seriesPoints(ws, deviceId, counterKey);
    for (qsizetype i = 0; i < points.size(); ++i) {
        const QString name
            = points.labelsAt(i).value(QLatin1String("interface")).toString(QStringLiteral("unknown"));
        const qint64 ms = points.timeAt(i);
        if (ms == SeriesPoint::NoTime || name == QLatin1String("lo"))
            continue;
        auto first = firstOf.find(name);
        if (first == firstOf.end())
            firstOf.insert(name, ms);
        else if (ms > *first)
            times.insert(ms);
    }
    QList<double> list;
    for (qint64 t : times)
        list.append(double(t));
    return paired(Derivations::networkRateSeries(ws, deviceId, counterKey), list);
}

ChartSeries flat(std::optional<double> value)
{
    // Two points are the least that make a line. No times are given, since a lone value or a
    // placeholder has no moment to name.
    return value ? ChartSeries{{*value, *value}, {}} : ChartSeries{Derivations::placeholderSeries(), {}};
}

} // namespace DetailCharts
