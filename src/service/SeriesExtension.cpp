#include "service/SeriesExtension.h"

namespace SeriesExtension {

namespace {

// Whether a point at `time` with `labels` is among held's last points at that time.
bool heldAlready(const SeriesList &held, qint64 time, const QJsonObject &labels)
{
    for (qsizetype i = held.size() - 1; i >= 0; --i) {
        const qint64 heldTime = held.timeAt(i);
        if (heldTime == SeriesPoint::NoTime)
            continue;
        if (heldTime != time)
            return false;
        if (held.labelsAt(i) == labels)
            return true;
    }
    return false;
}

} // namespace

std::optional<qint64> newestTimeMs(const SeriesList &series)
{
    for (qsizetype i = series.size() - 1; i >= 0; --i)
        if (const qint64 time = series.timeAt(i); time != SeriesPoint::NoTime)
            return time;
    return std::nullopt;
}

SeriesList extended(const SeriesList &held, const SeriesList &fresh, qint64 windowMs)
{
    const std::optional<qint64> heldNewest = newestTimeMs(held);
    // The fresh points that follow held's, in order.
    QList<qsizetype> appended;
    std::optional<qint64> newest = heldNewest;
    for (qsizetype i = 0; i < fresh.size(); ++i) {
        const qint64 time = fresh.timeAt(i);
        if (time == SeriesPoint::NoTime || (newest && time < *newest))
            continue;
        if (heldNewest && time == *heldNewest && heldAlready(held, time, fresh.labelsAt(i)))
            continue;
        appended.append(i);
        newest = time;
    }
    if (!newest)
        return held;

    // Held points before the first one inside the window go; those without
    // a time go with the points before them.
    const qint64 oldestKept = *newest - windowMs;
    qsizetype firstKept = 0;
    while (firstKept < held.size()) {
        const qint64 time = held.timeAt(firstKept);
        if (time != SeriesPoint::NoTime && time >= oldestKept)
            break;
        ++firstKept;
    }
    if (firstKept == 0 && appended.isEmpty())
        return held;

    SeriesBuilder builder;
    builder.reserve(held.size() - firstKept + appended.size());
    for (qsizetype i = firstKept; i < held.size(); ++i)
        builder.append(held.at(i));
    for (const qsizetype i : std::as_const(appended))
        if (fresh.timeAt(i) >= oldestKept)
            builder.append(fresh.at(i));
    return builder.take();
}

} // namespace SeriesExtension
