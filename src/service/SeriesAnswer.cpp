/*
 * Turns the text of a series answer into a SeriesList. Where simdjson is built in, decode asks
 * decodeFast first and goes on to decodeWithQt only if simdjson gives no root; an answer that
 * parses but has the wrong shape is settled without a second parse. Both paths feed a
 * SeriesBuilder entry by entry and replace absent or mistyped members by the same rules, so a
 * change to one has to be mirrored in the other. Timestamps of both go through parseTimestampMs,
 * which reads the usual form by hand and leaves other text to Records::parseTimestamp.
 */
#include "service/SeriesAnswer.h"

#include "service/ApiClientSupport.h"
#include "service/FastJson.h"
#include "service/Records.h"

#include <QJsonObject>
#include <cmath>

#if defined(TESSIVO_HAVE_SIMDJSON)
#include <simdjson.h>

#include <string>
#include <vector>
#endif

namespace {

// Days from 1970-01-01 to the given civil date (proleptic Gregorian).
qint64 daysFromCivil(qint64 y, unsigned m, unsigned d)
{
    // The year is counted from March, so that a leap day is its last day; January and February
    // therefore belong to the year before.
    y -= m <= 2;
    // Division truncates towards zero, so negative years are shifted by 399 to round down: year -1
    // falls into era -1, which keeps yoe within 0 to 399.
    const qint64 era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // March is month 0 here. For 1970-01-01, y is 1969, era 4, yoe 369 and doy 306, which makes
    // doe 135080; 4 * 146097 + 135080 - 719468 is 0.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<qint64>(doe) - 719468;
}

bool isLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month must be 1 to 12, as it indexes the table; usualTimestampMs tests it before calling.
int daysInMonth(int y, int m)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeapYear(y) ? 29 : days[m - 1];
}

// "YYYY-MM-DDTHH:MM:SSZ" or "YYYY-MM-DDTHH:MM:SS.sssZ"; nullopt for any
// other text, which the general parser then reads.
template<typename Char>
std::optional<qint64> usualTimestampMs(const Char *s, qsizetype n)
{
    // Both sides are widened to char16_t so that one template serves UTF-8 bytes and UTF-16 units.
    // A non-ASCII byte matches none of the separators, whether char is signed or not.
    auto is = [&](qsizetype i, char c) { return static_cast<char16_t>(s[i]) == static_cast<char16_t>(c); };
    // The length is compared first, which keeps each fixed index below inside the text.
    const bool usual = (n == 20 || (n == 24 && is(19, '.'))) && is(4, '-') && is(7, '-') && is(10, 'T')
        && is(13, ':') && is(16, ':') && is(n - 1, 'Z');
    if (!usual)
        return std::nullopt;
    // Shared by all calls of number(): one character that is no digit voids the whole text, so the
    // flag must be read before the numbers are used.
    bool digits = true;
    auto number = [&](qsizetype from, qsizetype count) {
        int value = 0;
        for (qsizetype i = from; i < from + count; ++i) {
            const auto c = static_cast<char16_t>(s[i]);
            if (c < u'0' || c > u'9')
                digits = false;
            value = value * 10 + (c - u'0');
        }
        return value;
    };
    const int year = number(0, 4), month = number(5, 2), day = number(8, 2);
    const int hour = number(11, 2), minute = number(14, 2), second = number(17, 2);
    const int milli = n == 24 ? number(20, 3) : 0;
    // The order matters: the month is proven valid before daysInMonth uses it as an index. A
    // second of 60 or a 30 February is not judged here but left to the general parser.
    if (!digits || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) || hour > 23
        || minute > 59 || second > 59)
        return std::nullopt;
    const qint64 days = daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    // 1970-01-02T00:00:01.500Z has days = 1, so 1440 minutes give 86400000, plus 1000 and 500:
    // 86401500.
    return ((days * 24 + hour) * 60 + minute) * 60000LL + second * 1000LL + milli;
}

std::optional<qint64> generalTimestampMs(const QString &text)
{
    const auto parsed = Records::parseTimestamp(text);
    if (!parsed)
        return std::nullopt;
    return parsed->toMSecsSinceEpoch();
}

#if defined(TESSIVO_HAVE_SIMDJSON)

using simdjson::dom::element;
using simdjson::dom::element_type;

// Calls itself for each nested object or array. A repeated key overwrites the earlier one on
// insert, the same rule that member() follows.
QJsonValue toQJson(element value)
{
    switch (value.type()) {
    case element_type::OBJECT: {
        QJsonObject out;
        for (const auto field : simdjson::dom::object(value))
            out.insert(QString::fromUtf8(field.key.data(), qsizetype(field.key.size())),
                       toQJson(field.value));
        return out;
    }
    case element_type::ARRAY: {
        QJsonArray out;
        for (const element entry : simdjson::dom::array(value))
            out.append(toQJson(entry));
        return out;
    }
    case element_type::STRING: {
        const std::string_view text(value);
        return QString::fromUtf8(text.data(), qsizetype(text.size()));
    }
    case element_type::INT64:
        return qint64(int64_t(value));
    // simdjson uses this type only for integers above the signed 64-bit maximum. QJsonValue has no
    // unsigned form, so they become doubles and may lose their low digits.
    case element_type::UINT64:
        return double(uint64_t(value));
    case element_type::DOUBLE:
        return double(value);
    case element_type::BOOL:
        return bool(value);
    case element_type::NULL_VALUE:
        break;
    }
    return QJsonValue::Null;
}

// Gives nullopt rather than 0 for anything but a number, so that the caller can pick the fallback;
// a quoted "5" is no number either.
std::optional<double> number(element value)
{
    switch (value.type()) {
    case element_type::INT64:
        return double(int64_t(value));
    case element_type::UINT64:
        return double(uint64_t(value));
    case element_type::DOUBLE:
        return double(value);
    default:
        return std::nullopt;
    }
}

// As QJsonValue::toInteger: integral numbers that fit, else 0.
qint64 integer(element value)
{
    switch (value.type()) {
    case element_type::INT64:
        return int64_t(value);
    case element_type::DOUBLE: {
        const double d = double(value);
        // The range is checked before the cast, since converting a double that does not fit is
        // undefined. The upper bound is exclusive because 2^63 itself no longer fits. So 3.0 gives
        // 3, while 3.5 and 1e30 give 0.
        const bool fits = d >= -9223372036854775808.0 && d < 9223372036854775808.0;
        return fits && std::trunc(d) == d ? qint64(d) : 0;
    }
    // Unsigned values land here too: they are beyond qint64 and so read as 0.
    default:
        return 0;
    }
}

// The last member of that name, as QJsonObject keeps it.
std::optional<element> member(simdjson::dom::object object, std::string_view name)
{
    // The scan does not stop at the first hit, because a later duplicate has to win.
    std::optional<element> found;
    for (const auto field : object)
        if (field.key == name)
            found = field.value;
    return found;
}

// Equal label objects of one series share one slot; recognised by their
// text, so that a label object is built once per distinct set, not per point.
class LabelSlots
{
public:
    explicit LabelSlots(SeriesBuilder &builder) : m_builder(builder) { }

    // Labels that are absent or no object read as none.
    quint32 slotOf(const std::optional<element> &labels)
    {
        // Absent labels are filed under the empty text. It cannot clash with a real object, whose
        // minified text is at least "{}".
        if (!labels || labels->type() != element_type::OBJECT)
            return slotOfText({}, [] { return QJsonObject(); });
        // Kept in a member so that the view passed on stays valid during the lookup. The
        // QJsonObject is built by the callback only when the text is new.
        m_text = simdjson::minify(*labels);
        return slotOfText(m_text, [&] { return toQJson(*labels).toObject(); });
    }

private:
    template<typename Make>
    quint32 slotOfText(std::string_view text, Make make)
    {
        // Searches from the newest entry back through at most 64, which bounds the cost per point
        // when nearly every point has its own labels. With 100 known, i runs from 99 down to 36; a
        // set further back is built and handed to labelSlot again.
        for (std::size_t i = m_known.size(); i-- > 0 && i + 64 >= m_known.size();)
            if (m_known[i].first == text)
                return m_known[i].second;
        // The text is copied because the next slotOf call overwrites m_text.
        m_known.emplace_back(std::string(text), m_builder.labelSlot(make()));
        return m_known.back().second;
    }

    SeriesBuilder &m_builder;
    std::string m_text;
    std::vector<std::pair<std::string, quint32>> m_known;
};

// nullopt where simdjson refuses the text: Qt's parser then decides.
std::optional<Result<SeriesList>> decodeFast(const QByteArray &body)
{
    // The elements below point into this document, so it has to live until the builder has taken
    // in the last point.
    const FastJson::Document document(body);
    if (!document.root())
        return std::nullopt;
    const element root = *document.root();

    std::optional<element> data;
    if (root.type() == element_type::OBJECT)
        data = member(simdjson::dom::object(root), "data");
    // A failure inside the optional is a final verdict; returning nullopt here would make decode
    // parse the body again with Qt.
    if (!data || data->type() != element_type::OBJECT)
        return Result<SeriesList>(ApiClientSupport::unexpectedAnswer());
    const std::optional<element> points = member(simdjson::dom::object(*data), "points");
    if (!points || points->type() != element_type::ARRAY)
        return Result<SeriesList>(SeriesList());

    const simdjson::dom::array list(*points);
    SeriesBuilder builder;
    // simdjson caps the reported size of an array at 0xFFFFFF, so it serves as a reservation only
    // and not as the bound of the loop.
    builder.reserve(qsizetype(list.size()));
    LabelSlots labelSlots(builder);
    for (const element entry : list) {
        if (entry.type() != element_type::OBJECT)
            continue;
        // Declared inside the loop so that an entry lacking a member gets the default and not the
        // previous entry's reading.
        qint64 time = SeriesPoint::NoTime;
        double value = SeriesPoint::NoValue;
        // Left open until all members are read, since "minimum" may come before the "value" it
        // falls back to.
        std::optional<double> minimum, maximum;
        qint64 count = 0;
        std::optional<element> labels;
        for (const auto field : simdjson::dom::object(entry)) {
            const std::string_view key = field.key;
            if (key == "observed_at") {
                // Reset first: if the key is repeated and the last one is no string, the earlier
                // time must not survive.
                time = SeriesPoint::NoTime;
                if (field.value.type() == element_type::STRING) {
                    const std::string_view text(field.value);
                    time = SeriesAnswer::parseTimestampMs(text.data(), qsizetype(text.size()))
                               .value_or(SeriesPoint::NoTime);
                }
            } else if (key == "value") {
                value = number(field.value).value_or(SeriesPoint::NoValue);
            } else if (key == "minimum") {
                minimum = number(field.value);
            } else if (key == "maximum") {
                maximum = number(field.value);
            } else if (key == "sample_count") {
                count = integer(field.value);
            } else if (key == "labels") {
                labels = field.value;
            }
        }
        // An entry with value 5 and maximum "x" is stored with minimum 5 and maximum 5.
        builder.appendWithSlot(time, value, minimum.value_or(value), maximum.value_or(value), count,
                               labelSlots.slotOf(labels));
    }
    return Result<SeriesList>(builder.take());
}

#endif

} // namespace

namespace SeriesAnswer {

Result<SeriesList> decode(const QByteArray &body)
{
#if defined(TESSIVO_HAVE_SIMDJSON)
    if (std::optional<Result<SeriesList>> fast = decodeFast(body))
        return std::move(*fast);
#endif
    return decodeWithQt(body);
}

Result<SeriesList> decodeWithQt(const QByteArray &body)
{
    const Result<QJsonValue> data = ApiClientSupport::dataOfAnswer(body);
    if (!data.ok())
        return data.failure();
    if (!data->isObject())
        return ApiClientSupport::unexpectedAnswer();
    // toArray gives an empty list for a missing or mistyped member, so such an answer succeeds
    // without points.
    return fromJson(data->toObject().value(QLatin1StringView("points")).toArray());
}

SeriesList fromJson(const QJsonArray &points)
{
    static const QLatin1StringView ObservedAt("observed_at"), Value("value"), Minimum("minimum"),
        Maximum("maximum"), SampleCount("sample_count"), Labels("labels");
    SeriesBuilder builder;
    builder.reserve(points.size());
    for (const QJsonValue &entry : points) {
        if (!entry.isObject())
            continue;
        const QJsonObject point = entry.toObject();
        const QJsonValue value = point.value(Value);
        const double reading = value.isDouble() ? value.toDouble() : SeriesPoint::NoValue;
        builder.append(parseTimestampMs(point.value(ObservedAt).toString()).value_or(SeriesPoint::NoTime),
                       reading, point.value(Minimum).toDouble(reading),
                       point.value(Maximum).toDouble(reading), point.value(SampleCount).toInteger(),
                       point.value(Labels).toObject());
    }
    return builder.take();
}

std::optional<qint64> parseTimestampMs(const QString &text)
{
    // QString's units have the size of char16_t and size() counts those units, so the fixed
    // positions of the pattern hold.
    if (const auto usual = usualTimestampMs(reinterpret_cast<const char16_t *>(text.utf16()), text.size()))
        return usual;
    return generalTimestampMs(text);
}

std::optional<qint64> parseTimestampMs(const char *utf8, qsizetype size)
{
    // The usual form is read from the bytes in place; a QString is allocated only for other texts.
    if (const auto usual = usualTimestampMs(utf8, size))
        return usual;
    return generalTimestampMs(QString::fromUtf8(utf8, size));
}

} // namespace SeriesAnswer
