#pragma once

#include <QAnyStringView>
#include <QString>
#include <optional>

// The German texts of every shown value. Pure functions: the result depends
// only on the arguments (and, for dates, on the computer's time zone).
// Missing or unreadable input is written as Formatters::missing() ("—").
namespace Formatters {

// Units that formatValue knows; any other unit text is printed after the value.
namespace Unit {
inline constexpr QLatin1StringView Bytes{"bytes"};
inline constexpr QLatin1StringView BytesPerSecond{"bytes_per_second"};
inline constexpr QLatin1StringView Percent{"percent"};
inline constexpr QLatin1StringView Celsius{"celsius"};
inline constexpr QLatin1StringView Seconds{"seconds"};
} // namespace Unit

// "—", the text of a value that is not there.
QString missing();

// A number in its shortest plain form with "." as decimal point, as a
// script would print it: 18.4, 846, 0.000001, 1e+21.
QString plainNumber(double value);

// de-DE: "." between thousands (from four digits), "," as decimal separator,
// at most three decimals, halves away from zero: 8460 -> 8.460, 96.4 -> 96,4.
QString formatNumber(double value);
QString formatNumber(std::optional<double> value);

// Report file sizes: 512 B, 180 KB, 1,5 MB, 1.024 MB.
QString formatFileSize(double bytes);
QString formatFileSize(std::optional<double> bytes);

// ISO 8601 times in local time. Empty or unparseable text gives "—".
QString formatShortDate(const QString &iso); // 05.03.25
QString formatDayTime(const QString &iso); // 05.03., 13:07
QString formatDateTime(const QString &iso); // 5.3.2025, 09:05:09
QString formatDate(const QString &iso); // 5.3.2025

// "Gerade eben", "Vor 5 Min.", "Vor 2 Tagen"; none (or empty text) gives
// "Noch nie verbunden". nowMs is the reference time in ms since the epoch.
QString formatRelativeTime(const std::optional<QString> &iso, qint64 nowMs);
QString formatRelativeTime(const std::optional<QString> &iso); // against the clock

// A telemetry value in the given unit (see Unit): 1536 bytes -> "2 KB",
// 12.5 percent -> "13 %", 1248600 seconds -> "14 T 10 Std.".
QString formatValue(double value, QAnyStringView unit);
QString formatValue(std::optional<double> value, QAnyStringView unit);

// "Windows", "macOS", "Linux"; none for any other platform value.
std::optional<QString> platformLabel(const QString &platform);

// Capitalised first letters of the first two words: "Anna Maria Berg" -> "AM".
QString initials(const QString &nameOrEmail);

// Rounding helpers shared by the formatters and views.
// Nearest whole number, halves towards +infinity (12.5 -> 13, -2.5 -> -2).
double roundHalfUp(double value);
// The value with exactly `decimals` decimals, "." as separator, no grouping,
// halves away from zero, decided on the exact binary value (as Intl does):
// fixedHalfAwayFromZero(1.25, 1) == "1.3". Never "-0".
QString fixedHalfAwayFromZero(double value, int decimals);

} // namespace Formatters
