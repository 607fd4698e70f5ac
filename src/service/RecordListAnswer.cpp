/*
 * Decodes a list answer's text into a RecordList. decode() tries simdjson first, where the build
 * has it, and walks the "data" array straight into a RecordListBuilder without building Qt's JSON
 * objects. Text that simdjson refuses goes to decodeWithQt(), which also supplies the error for
 * text that is no JSON. An answer of the wrong shape fails on either path with the same
 * unexpected-answer failure.
 */
#include "service/RecordListAnswer.h"

#include "service/ApiClientSupport.h"
#include "service/FastJson.h"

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

// Adds one value and returns its cell; for an object or array, its whole table has been opened,
// filled and closed by then. Must mirror the walk in RecordList's QJsonArray constructor, or the
// two decoders would give different lists.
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
                // The inner add() runs before element(), so a nested list is closed again and the
                // entry lands in this list.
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

// Passes repeated names on as they come; the builder lets the last one win when it lays out the
// table.
void addMembers(RecordListBuilder &builder, simdjson::dom::object object)
{
    for (const auto field : object)
        builder.member(field.key.data(), qsizetype(field.key.size()), add(builder, field.value));
}

// nullopt where simdjson refuses the text: Qt's parser then decides.
std::optional<Result<RecordList>> decodeFast(const QByteArray &body)
{
    // Must live until the walk is done, as the elements point into its parser. The finished list
    // does not need it: the builder copies the texts.
    const FastJson::Document document(body);
    if (!document.root())
        return std::nullopt;
    const element root = *document.root();
    const std::optional<element> data = FastJson::member(root, "data");
    // The text is valid JSON here, so a wrong shape is a final failure and not nullopt: Qt's
    // parser would find the same.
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
    // Holds a value for a failure as well as for a list; only refused text gets past this to Qt.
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
    // Covers a "data" of another type, such as an object or null.
    if (!data->isArray())
        return ApiClientSupport::unexpectedAnswer();
    return RecordList(data->toArray());
}

} // namespace RecordListAnswer
