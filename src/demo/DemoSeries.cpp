/*
 * Computes reproducible curves from the point's index and pairs them with times counted back from
 * a time base. The list makers join value and time by index, with no state or randomness between
 * calls.
 */
#include "demo/DemoSeries.h"

#include <algorithm>
#include <cmath>

namespace Demo {

QList<double> seriesValues(double base, double amplitude, double phase)
{
    QList<double> values;
    values.reserve(SeriesLength);
    for (int i = 0; i < SeriesLength; ++i) {
        const double x = i + phase;
        // The swing stays within 1.32 × amplitude, and amplitude 0 gives a flat line. Base 10,
        // amplitude 5 and phase 0 start at 10 + 0 + 1.6 = 11.6.
        const double v = base + std::sin(x * 0.62) * amplitude + std::cos(x * 1.73) * amplitude * 0.32;
        values.append(std::max(0.0, v));
    }
    return values;
}

qint64 seriesTimeMs(qint64 timeBaseMs, int index)
{
    return timeBaseMs - qint64(SeriesLength - 1 - index) * SeriesStepMs;
}

SeriesList generatedSeries(qint64 timeBaseMs, double base, double amplitude, double phase)
{
    const QList<double> values = seriesValues(base, amplitude, phase);
    SeriesBuilder points;
    points.reserve(values.size());
    for (int i = 0; i < values.size(); ++i) {
        const double value = values.at(i);
        points.append(seriesTimeMs(timeBaseMs, i), value, std::max(0.0, value - 2), value + 3, 1, {});
    }
    return points.take();
}

SeriesList seriesAt(qint64 timeBaseMs, const QList<double> &values, const QJsonObject &labels)
{
    SeriesBuilder points;
    points.reserve(values.size());
    // A list longer than SeriesLength would run past the time base.
    for (int i = 0; i < values.size(); ++i)
        points.append(seriesTimeMs(timeBaseMs, i), values.at(i), values.at(i), values.at(i), 1, labels);
    return points.take();
}

} // namespace Demo
