#include "monitoring/NetworkRates.h"

#include "monitoring/DerivationSupport.h"
#include "monitoring/MetricDerivations.h"
#include "service/Records.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace Derivations {

namespace {

const QLatin1StringView InterfaceLabel{"interface"};

// Name of a point's interface; absent or empty names give an empty text.
QString interfaceOf(const QJsonObject &point) { return detail::label(point, InterfaceLabel).toString(); }

double firstValueFor(const QList<QJsonObject> &points, const QString &name)
{
    for (const QJsonObject &point : points)
        if (interfaceOf(point) == name)
            return detail::numberOf(point.value(QLatin1StringView("value"))).value_or(0);
    return 0;
}

} // namespace

QList<InterfaceTotals> networkInterfaces(const Workspace &ws, const QString &deviceId)
{
    const QList<QJsonObject> received = latestPoints(ws, deviceId, QString(MetricKey::NetworkReceived));
    const QList<QJsonObject> transmitted = latestPoints(ws, deviceId, QString(MetricKey::NetworkTransmitted));

    QStringList names;
    for (const QList<QJsonObject> *points : {&received, &transmitted})
        for (const QJsonObject &point : *points) {
            const QString name = interfaceOf(point);
            if (!name.isEmpty() && !names.contains(name))
                names.append(name);
        }
    // QString's operator< compares UTF-16 code units: "Ethernet" before "en0".
    std::sort(names.begin(), names.end());

    QList<InterfaceTotals> out;
    out.reserve(names.size());
    for (const QString &name : names)
        out.append({name, firstValueFor(received, name), firstValueFor(transmitted, name)});
    return out;
}

QList<double> networkRateSeries(const Workspace &ws, const QString &deviceId, const QString &counterKey)
{
    const SeriesList points = seriesPoints(ws, deviceId, counterKey);
    if (points.size() < 2)
        return placeholderSeries();

    // Points per interface in list order; unlabelled points form one group.
    // Points whose time did not parse cannot be placed in time and are left out.
    QHash<QString, std::vector<qsizetype>> groups;
    for (qsizetype i = 0; i < points.size(); ++i) {
        if (points.timeAt(i) == SeriesPoint::NoTime)
            continue;
        const QJsonValue name = points.labelsAt(i).value(InterfaceLabel);
        const QString group = name.isString() ? name.toString() : QStringLiteral("unknown");
        if (group == QLatin1String("lo"))
            continue;
        groups[group].push_back(i);
    }

    // Rates of different interfaces meet only at exactly equal times.
    std::map<qint64, double> buckets;
    for (auto &group : groups) {
        std::stable_sort(group.begin(), group.end(),
                         [&](qsizetype a, qsizetype b) { return points.timeAt(a) < points.timeAt(b); });
        for (size_t i = 1; i < group.size(); ++i) {
            const qint64 previousMs = points.timeAt(group[i - 1]), currentMs = points.timeAt(group[i]);
            const double elapsed = double(currentMs - previousMs) / 1000;
            const double growth = points.valueAt(group[i]) - points.valueAt(group[i - 1]);
            // Equal times, a restarted counter or a reading that is no number give no rate.
            if (elapsed <= 0 || !(growth >= 0))
                continue;
            buckets[currentMs] += growth / elapsed;
        }
    }
    if (buckets.size() <= 1)
        return placeholderSeries();

    QList<double> out;
    out.reserve(qsizetype(buckets.size()));
    for (const auto &[ms, rate] : buckets)
        out.append(rate);
    return out;
}

std::optional<double> currentNetworkRate(const Workspace &ws, const QString &deviceId,
                                         const QString &counterKey)
{
    const QList<double> series = networkRateSeries(ws, deviceId, counterKey);
    if (series.size() == 2 && series.at(0) == 0 && series.at(1) == 0)
        return std::nullopt;
    return series.last();
}

} // namespace Derivations
