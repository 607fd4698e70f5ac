#pragma once

#include "service/RecordList.h"
#include "service/Result.h"

#include <QByteArray>

// List answers `{"data": [...]}` decoded from their text straight into a
// RecordList, as SeriesAnswer does for series: the fast parser where the
// build has one, Qt's parser wherever that one refuses the text, so that
// both accept exactly what Qt accepts, with Qt's error and its position.
// Pure: any thread may decode.
namespace RecordListAnswer {

// Not JSON: a parse failure naming the position; `data` no list: the
// unexpected-format failure.
Result<RecordList> decode(const QByteArray &body);
// The same through QJsonDocument only (builds without the fast parser, and
// the tests that hold the two to the same result).
Result<RecordList> decodeWithQt(const QByteArray &body);

} // namespace RecordListAnswer
