#pragma once

#include "service/Workspace.h"

#include <QList>

// The demo's two-hour history: 36 points, one every two minutes, the last at
// the time base T. A base value with a slow sine swing and a faster cosine
// ripple, so the charts look alive but are reproducible.
namespace Demo {

inline constexpr int SeriesLength = 36;
inline constexpr qint64 SeriesStepMs = 120000;

// The 36 generated values (never below 0, not capped above).
QList<double> seriesValues(double base, double amplitude, double phase);

// Time of point i (0..35): T − (35 − i) × 120 s.
qint64 seriesTimeMs(qint64 timeBaseMs, int index);

// The generator's points: minimum = max(0, value − 2), maximum = value + 3,
// one sample, no labels.
SeriesList generatedSeries(qint64 timeBaseMs, double base, double amplitude, double phase);

// Points at the generator's times carrying the given values unchanged as
// value, minimum and maximum (for series derived from generated values).
SeriesList seriesAt(qint64 timeBaseMs, const QList<double> &values, const QJsonObject &labels = {});

} // namespace Demo
