/*
 * Parses an answer's text with simdjson and looks up object members, in builds that define
 * TESSIVO_HAVE_SIMDJSON.
 */
#include "service/FastJson.h"

#if defined(TESSIVO_HAVE_SIMDJSON)

FastJson::Document::Document(const QByteArray &body)
{
    const bool padded = std::size_t(body.capacity() - body.size()) >= simdjson::SIMDJSON_PADDING;
    simdjson::dom::element root;
    if (!m_parser.parse(body.constData(), std::size_t(body.size()), !padded).get(root))
        m_root = root;
}

std::optional<simdjson::dom::element> FastJson::member(simdjson::dom::element object, std::string_view name)
{
    std::optional<simdjson::dom::element> found;
    if (object.type() != simdjson::dom::element_type::OBJECT)
        return found;
    // Runs to the end, since simdjson keeps repeated names: {"data":1,"data":2} must give 2.
    for (const auto field : simdjson::dom::object(object))
        if (field.key == name)
            found = field.value;
    return found;
}

#endif
