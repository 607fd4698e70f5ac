#include "service/RecordListAnswer.h"

#include "service/ApiClientSupport.h"

#if defined(TESSIVO_HAVE_SIMDJSON)
#include <simdjson.h>

#include <optional>
#include <string_view>
#endif

namespace {

#if defined(TESSIVO_HAVE_SIMDJSON)

using simdjson::dom::element;
using simdjson::dom::element_type;
using Cell = RecordListBuilder::Cell;

void addMembers(RecordListBuilder &builder, simdjson::dom::object object);

Cell add(RecordListBuilder &builder, element value)
{
    switch (value.type()) {
    case element_type::OBJECT:
        builder.beginObject();
        addMembers(builder, simdjson::dom::object(value));
        return builder.endObject();
    case element_type::ARRAY:
        builder.beginList();
        for (const element entry : simdjson::dom::array(value)) {
            if (entry.type() == element_type::OBJECT) {
                builder.beginRow();
                addMembers(builder, simdjson::dom::object(entry));
                builder.endRow();
            } else {
                builder.element(add(builder, entry));
            }
        }
        return builder.endList();
    case element_type::STRING: {
        const std::string_view text(value);
        return builder.text(text.data(), qsizetype(text.size()));
    }
    case element_type::INT64:
        return builder.integer(int64_t(value));
    case element_type::UINT64:
        return builder.number(double(uint64_t(value))); // as Qt keeps what exceeds qint64
    case element_type::DOUBLE:
        return builder.number(double(value));
    case element_type::BOOL:
        return RecordListBuilder::boolean(bool(value));
    case element_type::NULL_VALUE:
        break;
    }
    return RecordListBuilder::null();
}

void addMembers(RecordListBuilder &builder, simdjson::dom::object object)
{
    for (const auto field : object)
        builder.member(field.key.data(), qsizetype(field.key.size()), add(builder, field.value));
}

// As in SeriesAnswer: small answers reuse one parser per thread.
constexpr std::size_t KeptParserCapacity = 1 << 20;

// nullopt where simdjson refuses the text: Qt's parser then decides.
std::optional<Result<RecordList>> decodeFast(const QByteArray &body)
{
    static thread_local simdjson::dom::parser kept(KeptParserCapacity);
    std::optional<simdjson::dom::parser> own;
    simdjson::dom::parser *parser = &kept;
    if (std::size_t(body.size()) > KeptParserCapacity)
        parser = &own.emplace();
    const bool padded = std::size_t(body.capacity() - body.size()) >= simdjson::SIMDJSON_PADDING;
    element root;
    if (parser->parse(body.constData(), std::size_t(body.size()), !padded).get(root))
        return std::nullopt;
    std::optional<element> data;
    if (root.type() == element_type::OBJECT)
        for (const auto field : simdjson::dom::object(root))
            if (field.key == "data")
                data = field.value; // the last of that name, as QJsonObject keeps it
    if (!data || data->type() != element_type::ARRAY)
        return Result<RecordList>(ApiClientSupport::unexpectedAnswer());
    RecordListBuilder builder;
    const Cell list = add(builder, *data);
    return Result<RecordList>(builder.take(list));
}

#endif

} // namespace

namespace RecordListAnswer {

Result<RecordList> decode(const QByteArray &body)
{
#if defined(TESSIVO_HAVE_SIMDJSON)
    if (std::optional<Result<RecordList>> fast = decodeFast(body))
        return std::move(*fast);
#endif
    return decodeWithQt(body);
}

Result<RecordList> decodeWithQt(const QByteArray &body)
{
    const Result<QJsonValue> data = ApiClientSupport::dataOfAnswer(body);
    if (!data.ok())
        return data.failure();
    if (!data->isArray())
        return ApiClientSupport::unexpectedAnswer();
    return RecordList(data->toArray());
}

} // namespace RecordListAnswer
