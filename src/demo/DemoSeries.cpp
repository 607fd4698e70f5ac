/*
 * Computes reproducible demo curves and pairs values with timestamps counted back from a time
 * base. The same inputs give the same points, as no random source or clock is involved.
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
        // At x = 0 the sine is 0 and the cosine 1, so amplitude 13 gives base + 4.16. With
        // amplitude 0 the line is flat.
        const double v = base + std::sin(x * 0.62) * amplitude + std::cos(x * 1.73) * amplitude * 0.32;
        values.append(std::max(0.0, v));
    }
    return values;
}

qint64 seriesTimeMs(qint64 timeBaseMs, int index)
{
    // Index 35 is the base itself; index 0 lies 35 × 120,000 = 4,200,000 ms earlier.
    return timeBaseMs - qint64(SeriesLength - 1 - index) * SeriesStepMs;
}

SeriesList generatedSeries(qint64 timeBaseMs, double base, double amplitude, double phase)
{
    const QList<double> values = seriesValues(base, amplitude, phase);
    SeriesList points;
    points.reserve(values.size());
    for (int i = 0; i < values.size(); ++i) {
        SeriesPoint p;
        p.observedAtMs = seriesTimeMs(timeBaseMs, i);
        p.value = values.at(i);
        // A value of 1.5 gets the range 0 to 4.5.
        p.minimum = std::max(0.0, p.value - 2);
        p.maximum = p.value + 3;
        p.sampleCount = 1;
        points.append(p);
    }
    return points;
}

SeriesList seriesAt(qint64 timeBaseMs, const QList<double> &values, const QJsonObject &labels)
{
    SeriesList points;
    points.reserve(values.size());
    for (int i = 0; i < values.size(); ++i) {
        SeriesPoint p;
        // Times follow the index, not the list's length, so a list longer than SeriesLength would
        // run past the time base.
        p.observedAtMs = seriesTimeMs(timeBaseMs, i);
        p.value = p.minimum = p.maximum = values.at(i);
        p.sampleCount = 1;
        p.labels = labels;
        points.append(p);
    }
    return points;
}

} // namespace Demo
