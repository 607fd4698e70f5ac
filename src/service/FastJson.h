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

// An answer's text as simdjson reads it. Answers up to KeptCapacity reuse
// one parser per thread; larger ones get a parser of their own that is freed
// with the document, so that one huge answer does not keep its buffers
// (about 14 times its size) for the rest of the run. Stays where it was
// made: the elements point into the parser.
class Document
{
public:
    static constexpr std::size_t KeptCapacity = 1 << 20;

    explicit Document(const QByteArray &body);
    Document(const Document &) = delete;
    Document &operator=(const Document &) = delete;

    // nullopt where simdjson refuses the text: Qt's parser then decides.
    const std::optional<simdjson::dom::element> &root() const { return m_root; }

private:
    std::optional<simdjson::dom::parser> m_own;
    std::optional<simdjson::dom::element> m_root;
};

// The last member of that name, as QJsonObject keeps it; nullopt where
// there is none or `object` is no object.
std::optional<simdjson::dom::element> member(simdjson::dom::element object, std::string_view name);

#endif

// Frees this thread's kept parser buffers, which have the size of the
// largest answer read so far; the next answer allocates them again. For the
// end of a load, so that they do not outlast it.
void releaseKeptParser();

} // namespace FastJson
