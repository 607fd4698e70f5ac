#pragma once

#include <QByteArray>

#if defined(TESSIVO_HAVE_SIMDJSON)
#include <simdjson.h>

#include <optional>
#include <string_view>
#endif

// The fast parser's part of the answer decoders (series, record lists).
namespace FastJson {

#if defined(TESSIVO_HAVE_SIMDJSON)

// An answer's text as simdjson reads it, with a parser of its own that is
// freed with the document. Answers are decoded on pool threads, where a
// parser kept per thread would hold its buffers (several times the largest
// answer's size) for as long as the thread lives; the next document's parser
// takes the freed buffers from the heap again. Stays where it was made: the
// elements point into the parser.
class Document
{
public:
    explicit Document(const QByteArray &body);
    Document(const Document &) = delete;
    Document &operator=(const Document &) = delete;

    // nullopt where simdjson refuses the text: Qt's parser then decides.
    const std::optional<simdjson::dom::element> &root() const { return m_root; }

private:
    simdjson::dom::parser m_parser;
    std::optional<simdjson::dom::element> m_root;
};

// The last member of that name, as QJsonObject keeps it; nullopt where
// there is none or `object` is no object.
std::optional<simdjson::dom::element> member(simdjson::dom::element object, std::string_view name);

#endif

} // namespace FastJson
