#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

// Timestamps as the service writes them: UTC, milliseconds, suffix Z.
namespace TimeText {
QString iso(qint64 msSinceEpoch);
qint64 nowMs();
// ISO 8601 date-time with Z or an offset; nullopt when it is none.
std::optional<qint64> parse(const QString &text);
constexpr qint64 second = 1000;
constexpr qint64 minute = 60 * second;
constexpr qint64 hour = 60 * minute;
constexpr qint64 day = 24 * hour;
} // namespace TimeText
