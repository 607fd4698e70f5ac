#pragma once

#include "service/Result.h"
#include "service/Series.h"

#include <QByteArray>
#include <QJsonArray>
#include <QString>
#include <optional>

// Series answers decoded from their text straight into the compact form.
// The answers of a large organisation's load are nearly all series, so they
// skip QJsonDocument: a fast parser (where the build has one) reads them,
// and Qt's parser decides wherever that one refuses an answer, so that both
// accept exactly what Qt accepts, with Qt's error and its position.
namespace SeriesAnswer {

// The series of an answer `{"data": {"points": [...]}}`. Not JSON: a parse
// failure naming the position; `data` not an object: the unexpected-format
// failure; `points` absent or no list: no points. Entries that are not
// objects are left out; a `value` that is no number becomes
// SeriesPoint::NoValue, an unparsable `observed_at` SeriesPoint::NoTime; a
// `minimum` or `maximum` that is no number reads as the value.
Result<SeriesList> decode(const QByteArray &body);
// The same through QJsonDocument only (builds without the fast parser, and
// the tests that hold the two to the same result).
Result<SeriesList> decodeWithQt(const QByteArray &body);
// The points of a `points` list already read by Qt.
SeriesList fromJson(const QJsonArray &points);

// Milliseconds since the epoch of an ISO 8601 date-time; the service's usual
// form "YYYY-MM-DDTHH:MM:SS.sssZ" is read without QDateTime.
std::optional<qint64> parseTimestampMs(const QString &text);
std::optional<qint64> parseTimestampMs(const char *utf8, qsizetype size);

} // namespace SeriesAnswer
