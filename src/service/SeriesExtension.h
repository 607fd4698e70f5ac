#pragma once

#include "service/Series.h"

#include <optional>

// A held series extended with the points read after it: the new points
// follow in order, the window keeps only what lies within `windowMs` of the
// newest point. Points without a reading stay (their value NaN).
namespace SeriesExtension {

// The time of the newest point of `series` that has a time; nullopt when none has.
std::optional<qint64> newestTimeMs(const SeriesList &series);

// `held` with the points of `fresh` newer than it appended (a point equal in
// time and labels to one of held's newest is there already), and the points
// older than `windowMs` before the newest dropped. Fresh points without a
// time cannot be placed in order and are left out; held ones stay where they
// are. Unchanged, `held` itself (nothing copied).
SeriesList extended(const SeriesList &held, const SeriesList &fresh, qint64 windowMs);

} // namespace SeriesExtension
