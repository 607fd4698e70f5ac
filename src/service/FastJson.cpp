#include "service/FastJson.h"

#if defined(TESSIVO_HAVE_SIMDJSON)

namespace {

simdjson::dom::parser &keptParser()
{
    static thread_local simdjson::dom::parser kept(FastJson::Document::KeptCapacity);
    return kept;
}

} // namespace

FastJson::Document::Document(const QByteArray &body)
{
    simdjson::dom::parser *parser = &keptParser();
    if (std::size_t(body.size()) > KeptCapacity)
        parser = &m_own.emplace();
    const bool padded = std::size_t(body.capacity() - body.size()) >= simdjson::SIMDJSON_PADDING;
    simdjson::dom::element root;
    if (!parser->parse(body.constData(), std::size_t(body.size()), !padded).get(root))
        m_root = root;
}

std::optional<simdjson::dom::element> FastJson::member(simdjson::dom::element object, std::string_view name)
{
    std::optional<simdjson::dom::element> found;
    if (object.type() != simdjson::dom::element_type::OBJECT)
        return found;
    for (const auto field : simdjson::dom::object(object))
        if (field.key == name)
            found = field.value;
    return found;
}

void FastJson::releaseKeptParser() { keptParser() = simdjson::dom::parser(Document::KeptCapacity); }

#else

void FastJson::releaseKeptParser() { }

#endif
