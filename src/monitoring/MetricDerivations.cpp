/*
 * Turns a device's raw telemetry into the numbers, table rows and chart series that views print or
 * draw. The readers look the device up in the workspace and scan its list from the front, so list
 * order decides between entries with the same key. The figures build on those readers: ratios go
 * through percentOf, and an unreadable value travels as NaN until a check drops it. Series
 * functions fall back to the placeholder when fewer than two values survive. Nothing is kept
 * between calls, so each call repeats its lookup and scan.
 */
#include "monitoring/MetricDerivations.h"

#include "monitoring/DerivationSupport.h"
#include "monitoring/Formatters.h"
#include "service/Records.h"

#include <QJsonDocument>
#include <algorithm>
#include <cmath>
#include <vector>

namespace Derivations {

using detail::numberOf;
using detail::valueOrNaN;

QList<double> placeholderSeries() { return {0.0, 0.0}; }

QList<QJsonObject> latestPoints(const Workspace &ws, const QString &deviceId, const QString &metricKey)
{
    QList<QJsonObject> out;
    const auto entry = ws.metrics.constFind(deviceId);
    if (entry == ws.metrics.cend())
        return out;
    // The key is compared by index first, and only matching entries are turned into a QJsonObject.
    for (qsizetype i = 0; i < entry->size(); ++i)
        if (entry->memberIs(i, QLatin1StringView("metric_key"), metricKey))
            out.append(entry->at(i).toObject());
    return out;
}

std::optional<QJsonObject> latestPoint(const Workspace &ws, const QString &deviceId, const QString &metricKey)
{
    const auto entry = ws.metrics.constFind(deviceId);
    if (entry == ws.metrics.cend())
        return std::nullopt;
    // Stops at the first match. Where several points share a key, such as several temperature
    // readings, use latestPoints to see them all.
    for (qsizetype i = 0; i < entry->size(); ++i)
        if (entry->memberIs(i, QLatin1StringView("metric_key"), metricKey))
            return entry->at(i).toObject();
    return std::nullopt;
}

std::optional<double> latestValue(const Workspace &ws, const QString &deviceId, const QString &metricKey)
{
    const auto point = latestPoint(ws, deviceId, metricKey);
    if (!point)
        return std::nullopt;
    // Only the first matching point counts: if its value is not a number the result is none, even
    // when a later point with the same key has one.
    return numberOf(point->value(QLatin1StringView("value")));
}

SeriesList seriesPoints(const Workspace &ws, const QString &deviceId, const QString &metricKey)
{
    return ws.seriesOf(deviceId, metricKey);
}

QList<double> chartValues(const Workspace &ws, const QString &deviceId, const QString &metricKey)
{
    const SeriesList points = seriesPoints(ws, deviceId, metricKey);
    QList<double> out;
    out.reserve(points.size());
    // A point without a reading is left out, never drawn as 0.
    for (qsizetype i = 0; i < points.size(); ++i)
        if (const double value = points.valueAt(i); !std::isnan(value))
            out.append(value);
    // A single reading is dropped too: [42] becomes [0, 0], while [42, 43] is returned as it is.
    return out.size() > 1 ? out : placeholderSeries();
}

std::optional<QJsonObject> snapshotOf(const Workspace &ws, const QString &deviceId, const QString &category)
{
    const auto entry = ws.snapshots.constFind(deviceId);
    if (entry == ws.snapshots.cend())
        return std::nullopt;
    for (qsizetype i = 0; i < entry->size(); ++i)
        if (entry->memberIs(i, QLatin1StringView("category"), category))
            return entry->at(i).toObject();
    return std::nullopt;
}

QJsonArray snapshotRows(const Workspace &ws, const QString &deviceId, const QString &category)
{
    const auto snapshot = snapshotOf(ws, deviceId, category);
    if (!snapshot)
        return {};
    const QJsonValue items
        = Records::obj(*snapshot, QLatin1StringView("data")).value(QLatin1StringView("items"));
    QJsonArray rows;
    // toArray gives an empty array for anything that is not a list, so a missing `items` ends as
    // no rows. Skipped entries close the gap: [{…}, 5, null, […]] gives two rows, so a row index
    // need not match the index in `items`.
    for (const QJsonValue &row : items.toArray())
        if (row.isObject() || row.isArray())
            rows.append(row);
    return rows;
}

QString cellText(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        return Formatters::missing();
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double:
        return Formatters::plainNumber(value.toDouble());
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Array:
        // A QJsonDocument holds only an array or an object at its root, which is why plain values
        // are written out by the cases above.
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    }
    return Formatters::missing();
}

std::optional<double> percentOf(double part, double whole)
{
    // The finite tests are needed beside the range test: NaN <= 0 is false, and std::clamp would
    // hand a NaN on. With real numbers, 12 of 8 gives 150 and is cut to 100, and -1 of 8 is raised
    // to 0.
    if (!std::isfinite(part) || !std::isfinite(whole) || whole <= 0)
        return std::nullopt;
    return std::clamp(part / whole * 100, 0.0, 100.0);
}

std::optional<double> memoryPercent(const Workspace &ws, const QString &deviceId)
{
    const auto used = latestPoint(ws, deviceId, QString(MetricKey::MemoryUsed));
    const auto total = latestPoint(ws, deviceId, QString(MetricKey::MemoryTotal));
    if (!used || !total)
        return std::nullopt;
    // The two points are taken as they come, without comparing their times. A reading that is no
    // number arrives as NaN, which percentOf turns into none.
    return percentOf(valueOrNaN(*used), valueOrNaN(*total));
}

namespace {

// The total point that a used point at `ms` pairs with: the one with exactly
// that time (the last of several), else the nearest one (the earlier in list
// order on a tie). `byTime` holds the totals with a known time, sorted by
// (time, list index).
struct TimedIndex {
    qint64 ms;
    qsizetype index;
    // The index breaks ties, so points with equal times stay in list order. pairedTotal relies on
    // this to find the first or last of such a group.
    bool operator<(const TimedIndex &o) const { return ms != o.ms ? ms < o.ms : index < o.index; }
};

// The index of the total point paired with a used point's time, or -1.
qsizetype pairedTotal(const std::vector<TimedIndex> &byTime, qint64 ms)
{
    // Compares the time alone, so lower_bound stops at the first entry of a group with equal
    // times.
    const auto byMs = [](const TimedIndex &e, qint64 t) { return e.ms < t; };
    const auto after = std::lower_bound(byTime.begin(), byTime.end(), ms, byMs);
    if (after != byTime.end() && after->ms == ms) {
        const auto groupEnd = std::upper_bound(after, byTime.end(), ms,
                                               [](qint64 t, const TimedIndex &e) { return t < e.ms; });
        // groupEnd is one past the group, and the group holds at least `after`, so stepping back
        // one is valid.
        return (groupEnd - 1)->index;
    }
    const TimedIndex *best = nullptr;
    if (after != byTime.begin()) {
        // First of the group just before: the earliest in list order at that time.
        const auto groupStart = std::lower_bound(byTime.begin(), after, (after - 1)->ms, byMs);
        best = &*groupStart;
    }
    if (after != byTime.end()) {
        if (!best) {
            best = &*after;
        } else {
            // For ms 1000 with totals at 900 (index 3) and 1100 (index 1), both distances are 100
            // and the smaller index wins, so 1100 is chosen. Subtracting as doubles keeps
            // far-apart times from overflowing qint64.
            const double before = double(ms) - double(best->ms);
            const double later = double(after->ms) - double(ms);
            if (later < before || (later == before && after->index < best->index))
                best = &*after;
        }
    }
    // -1 comes back only for an empty `byTime`; otherwise at least one neighbour exists.
    return best ? best->index : -1;
}

} // namespace

QList<double> memoryPercentSeries(const Workspace &ws, const QString &deviceId)
{
    const SeriesList used = seriesPoints(ws, deviceId, QString(MetricKey::MemoryUsed));
    const SeriesList totals = seriesPoints(ws, deviceId, QString(MetricKey::MemoryTotal));
    if (used.isEmpty() || totals.isEmpty())
        return placeholderSeries();

    std::vector<TimedIndex> byTime;
    byTime.reserve(size_t(totals.size()));
    for (qsizetype i = 0; i < totals.size(); ++i)
        if (totals.timeAt(i) != SeriesPoint::NoTime)
            byTime.push_back({totals.timeAt(i), i});
    // pairedTotal uses binary searches, which need this order.
    std::sort(byTime.begin(), byTime.end());

    QList<double> out;
    out.reserve(used.size());
    for (qsizetype i = 0; i < used.size(); ++i) {
        const qint64 ms = used.timeAt(i);
        if (ms == SeriesPoint::NoTime)
            continue;
        const qsizetype total = pairedTotal(byTime, ms);
        if (total < 0)
            continue;
        // When the paired total is unusable, the used point is left out and no other total is
        // tried, so the result can be shorter than `used`.
        if (const auto percent = percentOf(used.valueAt(i), totals.valueAt(total)))
            out.append(*percent);
    }
    return out.size() > 1 ? out : placeholderSeries();
}

std::optional<QJsonObject> hottestTemperature(const Workspace &ws, const QString &deviceId)
{
    std::optional<QJsonObject> hottest;
    double highest = 0;
    for (const QJsonObject &point : latestPoints(ws, deviceId, QString(MetricKey::TemperatureCelsius))) {
        const double value = valueOrNaN(point);
        if (std::isnan(value))
            continue;
        // The !hottest test lets the first reading in even below the starting 0, so a lone -5 is
        // still found. The strict > keeps the earlier point on a tie.
        if (!hottest || value > highest) {
            hottest = point;
            highest = value;
        }
    }
    return hottest;
}

std::optional<double> hottestTemperatureValue(const Workspace &ws, const QString &deviceId)
{
    const auto point = hottestTemperature(ws, deviceId);
    if (!point)
        return std::nullopt;
    return valueOrNaN(*point);
}

std::optional<double> pendingUpdateCount(const Workspace &ws, const QString &deviceId)
{
    if (const auto snapshot = snapshotOf(ws, deviceId, QString(SnapshotCategory::OsUpdate))) {
        const QJsonValue count
            = Records::obj(*snapshot, QLatin1StringView("data")).value(QLatin1StringView("pending_count"));
        // This tests whether a number is present, not its size: a count of 0 is returned here and
        // does not fall through to the metric.
        if (const auto n = numberOf(count))
            return n;
    }
    return latestValue(ws, deviceId, QString(MetricKey::OsUpdatePendingCount));
}

} // namespace Derivations
