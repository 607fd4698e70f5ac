/*
 * Turns numbers, timestamps and names into German display text. Fixed decimals come from
 * fixedHalfAwayFromZero, which rounds on printed digits; germanNumber then drops trailing zeros
 * and sets the German separators. plainNumber prints ungrouped digits with a decimal point and
 * mostly serves figures that roundHalfUp or floor has made whole. Absolute times are parsed by
 * Records and shown in local time. Input that is absent or cannot be shown generally becomes the
 * dash of missing().
 */
#include "monitoring/Formatters.h"

#include "service/Records.h"

#include <QDateTime>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace Formatters {

namespace {

// Extra digits printed beyond the rounding position. A double that is not
// exactly on a rounding tie differs from it far earlier than this, so the
// printed digits decide the tie exactly.
constexpr int GuardDigits = 40;

QString withoutTrailingZeros(QString fixed)
{
    // Without a decimal point the zeros carry value: "100" must not shrink to "1". With one,
    // "12.500" becomes "12.5" and "12.000" becomes "12".
    if (!fixed.contains(QLatin1Char('.')))
        return fixed;
    while (fixed.endsWith(QLatin1Char('0')))
        fixed.chop(1);
    if (fixed.endsWith(QLatin1Char('.')))
        fixed.chop(1);
    return fixed;
}

// "1234567.5" -> "1.234.567,5"
QString germanFromFixed(const QString &fixed)
{
    const bool negative = fixed.startsWith(QLatin1Char('-'));
    const QString body = negative ? fixed.mid(1) : fixed;
    const qsizetype dot = body.indexOf(QLatin1Char('.'));
    const QString whole = dot < 0 ? body : body.left(dot);
    QString grouped;
    grouped.reserve(whole.size() + whole.size() / 3 + 1);
    for (qsizetype i = 0; i < whole.size(); ++i) {
        // A separator goes in where the digits left are a multiple of three: in 1234567 before
        // index 1 (six left) and index 4 (three left). The test for i > 0 keeps "123456" from
        // starting with one.
        if (i > 0 && (whole.size() - i) % 3 == 0)
            grouped.append(QLatin1Char('.'));
        grouped.append(whole.at(i));
    }
    if (dot >= 0)
        grouped += QLatin1Char(',') + body.mid(dot + 1);
    return negative ? QLatin1Char('-') + grouped : grouped;
}

QString germanNumber(double value, int maxDecimals)
{
    // Needed here because fixedHalfAwayFromZero would return the words of plainNumber for such a
    // value.
    if (!std::isfinite(value))
        return missing();
    return germanFromFixed(withoutTrailingZeros(fixedHalfAwayFromZero(value, maxDecimals)));
}

std::optional<QDateTime> localTime(const QString &iso)
{
    const auto t = Records::parseTimestamp(iso);
    if (!t)
        return std::nullopt;
    return t->toLocalTime();
}

QString formatLocal(const QString &iso, const QString &pattern)
{
    const auto t = localTime(iso);
    return t ? t->toString(pattern) : missing();
}

QString bytesText(double value)
{
    static const char *const units[] = {"B", "KB", "MB", "GB", "TB"};
    if (value == 0)
        return QStringLiteral("0 B");
    const double magnitude = std::fabs(value);
    int step = 0;
    // Counts the powers of 1024 that fit, stopping at TB: 1536 gives step 1. The unit is settled
    // before rounding, so 1048575 reads "1024 KB".
    while (step < 4 && std::ldexp(1.0, 10 * (step + 1)) <= magnitude)
        ++step;
    // From GB upwards one decimal is kept, so 1610612736 reads "1.5 GB"; smaller units show whole
    // numbers.
    QString amount = fixedHalfAwayFromZero(std::ldexp(value, -10 * step), step >= 3 ? 1 : 0);
    if (amount.endsWith(QLatin1String(".0")))
        amount.chop(2);
    return amount + QLatin1Char(' ') + QLatin1String(units[step]);
}

QString chopTrailingSpace(QString text)
{
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

bool sameUnit(QAnyStringView unit, QLatin1StringView known)
{
    return QAnyStringView::compare(unit, known) == 0;
}

} // namespace

QString missing() { return QStringLiteral("—"); }

QString plainNumber(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    // Negative zero compares equal to 0 and ends here too, so it prints without a sign.
    if (value == 0)
        return QStringLiteral("0");
    if (value < 0)
        return QLatin1Char('-') + plainNumber(-value);

    // Shortest round-trip digits, then the placement rules of script number
    // printing: plain notation for decimal exponents from -7 to 20.
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    const std::string sci(buf, res.ptr);
    const auto e = sci.find('e');
    std::string digits = sci.substr(0, e);
    digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
    const int k = int(digits.size());
    // For 1234.5 the scientific text is 1.2345e+03, so digits is "12345", k is 5 and n is 4.
    const int n = std::stoi(sci.substr(e + 1)) + 1; // position of the decimal point

    std::string out;
    // The first branch pads whole numbers (1500 has digits "15" and n = 4), the second sets the
    // point inside the digits, and the third adds leading zeros (0.00015 has n = -3). Whatever is
    // left takes an exponent: 1e21 prints as "1e+21" and 0.00000015, with n = -6, as "1.5e-7".
    if (k <= n && n <= 21) {
        out = digits + std::string(size_t(n - k), '0');
    } else if (0 < n && n <= 21) {
        out = digits.substr(0, size_t(n)) + '.' + digits.substr(size_t(n));
    } else if (-6 < n && n <= 0) {
        out = "0." + std::string(size_t(-n), '0') + digits;
    } else {
        const int exponent = n - 1;
        out = digits.substr(0, 1);
        if (k > 1)
            out += '.' + digits.substr(1);
        out += 'e';
        out += exponent < 0 ? '-' : '+';
        out += std::to_string(std::abs(exponent));
    }
    return QString::fromLatin1(out);
}

double roundHalfUp(double value)
{
    const double below = std::floor(value);
    // Ties go upwards, also below zero: 2.5 gives 3 and -2.5 gives -2. Comparing the distance
    // avoids adding 0.5 first, which would lift 0.49999999999999994 to 1.
    return value - below >= 0.5 ? below + 1 : below;
}

QString fixedHalfAwayFromZero(double value, int decimals)
{
    if (!std::isfinite(value))
        return plainNumber(value);
    // The limit also keeps the text within buf: a double has at most 309 whole digits, followed by
    // the point and up to 55 decimals.
    decimals = std::clamp(decimals, 0, 15);

    char buf[512];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::fixed,
                                   decimals + GuardDigits);
    const std::string printed(buf, res.ptr);
    const auto dot = printed.find('.');
    // Whole part and kept decimals form one run of digits so that a carry can cross the point.
    // 9.96 with one decimal starts as "99"; the dropped 6 turns it into "100", which is split into
    // "10.0".
    std::string digits = printed.substr(0, dot) + printed.substr(dot + 1, size_t(decimals));
    // The first dropped digit decides. 1.005 is stored slightly below that value and prints as
    // 1.00499..., so two decimals give "1.00".
    if (printed[dot + 1 + size_t(decimals)] >= '5') {
        // Round the magnitude up: add one in the last kept place.
        auto it = digits.rbegin();
        for (; it != digits.rend() && *it == '9'; ++it)
            *it = '0';
        if (it == digits.rend())
            digits.insert(digits.begin(), '1');
        else
            ++*it;
    }
    // Taken after the carry, because an added leading digit belongs to the whole part.
    const size_t wholeLength = digits.size() - size_t(decimals);
    std::string out = digits.substr(0, wholeLength);
    if (decimals > 0)
        out += '.' + digits.substr(wholeLength);
    // A negative value that rounds to nothing loses its sign: -0.04 with one decimal is "0.0".
    const bool isZero = digits.find_first_not_of('0') == std::string::npos;
    if (std::signbit(value) && !isZero)
        out.insert(out.begin(), '-');
    return QString::fromLatin1(out);
}

// At most three decimals: 1234.5678 reads "1.234,568".
QString formatNumber(double value) { return germanNumber(value, 3); }

QString formatNumber(std::optional<double> value) { return value ? formatNumber(*value) : missing(); }

QString formatFileSize(double bytes)
{
    if (!std::isfinite(bytes))
        return missing();
    if (bytes < 1024)
        return plainNumber(bytes) + QStringLiteral(" B");
    // 1536 bytes are 1.5 KB and read "2 KB". From 1048576 (1024 times 1024) on, sizes stay in MB
    // with up to one decimal, so 2621440 reads "2,5 MB".
    if (bytes < 1048576)
        return plainNumber(roundHalfUp(bytes / 1024)) + QStringLiteral(" KB");
    return germanNumber(bytes / 1048576, 1) + QStringLiteral(" MB");
}

QString formatFileSize(std::optional<double> bytes) { return bytes ? formatFileSize(*bytes) : missing(); }

QString formatShortDate(const QString &iso) { return formatLocal(iso, QStringLiteral("dd.MM.yy")); }

QString formatDayTime(const QString &iso) { return formatLocal(iso, QStringLiteral("dd.MM., HH:mm")); }

QString formatDateTime(const QString &iso) { return formatLocal(iso, QStringLiteral("d.M.yyyy, HH:mm:ss")); }

QString formatDate(const QString &iso) { return formatLocal(iso, QStringLiteral("d.M.yyyy")); }

QString formatRelativeTime(const std::optional<QString> &iso, qint64 nowMs)
{
    // No timestamp means the device never connected, whereas one that cannot be parsed gives the
    // dash.
    if (!iso || iso->isEmpty())
        return QStringLiteral("Noch nie verbunden");
    const auto time = Records::parseTimestamp(*iso);
    if (!time)
        return missing();

    // Each step rounds the previous step's rounded figure.
    const double elapsedMs = double(std::max<qint64>(0, nowMs - time->toMSecsSinceEpoch()));
    // Rounding in a chain can differ from rounding once: 5370 seconds are 89.5 minutes, rounded to
    // 90, which are 1.5 hours, rounded to 2, although 5370 / 3600 is below 1.5. A time later than
    // nowMs counts as no time elapsed.
    const double seconds = roundHalfUp(elapsedMs / 1000);
    if (seconds < 10)
        return QStringLiteral("Gerade eben");
    if (seconds < 60)
        return QStringLiteral("Vor %1 Sek.").arg(plainNumber(seconds));
    const double minutes = roundHalfUp(seconds / 60);
    if (minutes < 60)
        return QStringLiteral("Vor %1 Min.").arg(plainNumber(minutes));
    const double hours = roundHalfUp(minutes / 60);
    if (hours < 24)
        return QStringLiteral("Vor %1 Std.").arg(plainNumber(hours));
    const double days = roundHalfUp(hours / 24);
    return QStringLiteral("Vor %1 %2")
        .arg(plainNumber(days), days == 1 ? QStringLiteral("Tag") : QStringLiteral("Tagen"));
}

QString formatRelativeTime(const std::optional<QString> &iso)
{
    return formatRelativeTime(iso, QDateTime::currentMSecsSinceEpoch());
}

QString formatValue(double value, QAnyStringView unit)
{
    if (!std::isfinite(value))
        return missing();
    // Units must match exactly, case included; any other falls through to the last line with one
    // decimal and its own text.
    if (sameUnit(unit, Unit::Bytes))
        return bytesText(value);
    if (sameUnit(unit, Unit::BytesPerSecond))
        return bytesText(value) + QStringLiteral("/s");
    if (sameUnit(unit, Unit::Percent))
        return plainNumber(roundHalfUp(value)) + QStringLiteral(" %");
    if (sameUnit(unit, Unit::Celsius))
        return plainNumber(roundHalfUp(value)) + QStringLiteral(" °C");
    if (sameUnit(unit, Unit::Seconds)) {
        // Both parts are cut off, not rounded: 93600 seconds are one day and 7200 seconds, "1 T 2
        // Std.", and anything under an hour reads "0 Std.".
        const double days = std::floor(value / 86400);
        const double hours = std::floor(std::fmod(value, 86400) / 3600);
        if (days > 0)
            return QStringLiteral("%1 T %2 Std.").arg(plainNumber(days), plainNumber(hours));
        return QStringLiteral("%1 Std.").arg(plainNumber(hours));
    }
    // With an empty unit the separating space would be left at the end, so it is trimmed.
    return chopTrailingSpace(fixedHalfAwayFromZero(value, 1) + QLatin1Char(' ') + unit.toString());
}

QString formatValue(std::optional<double> value, QAnyStringView unit)
{
    return value ? formatValue(*value, unit) : missing();
}

std::optional<QString> platformLabel(const QString &platform)
{
    if (platform == QLatin1String("windows"))
        return QStringLiteral("Windows");
    if (platform == QLatin1String("macos"))
        return QStringLiteral("macOS");
    if (platform == QLatin1String("linux"))
        return QStringLiteral("Linux");
    // An unknown platform has no label here, which leaves the fallback to the caller.
    return std::nullopt;
}

QString initials(const QString &nameOrEmail)
{
    QString out;
    int taken = 0;
    qsizetype i = 0;
    const qsizetype n = nameOrEmail.size();
    while (i < n && taken < 2) {
        // Skips leading and repeated spaces, so "north  wing" gives "NW"; trailing ones end the
        // loop without adding an initial.
        while (i < n && nameOrEmail.at(i).isSpace())
            ++i;
        if (i >= n)
            break;
        // First character of the word, keeping a surrogate pair whole.
        const qsizetype length = nameOrEmail.at(i).isHighSurrogate() && i + 1 < n ? 2 : 1;
        out += nameOrEmail.mid(i, length).toUpper();
        // Counts words and not the length of out, since a surrogate pair takes two units and
        // toUpper can lengthen a letter ("ß" becomes "SS").
        ++taken;
        while (i < n && !nameOrEmail.at(i).isSpace())
            ++i;
    }
    return out;
}

} // namespace Formatters
