/*
 * Parses http and https addresses into their parts by the rules of the WHATWG URL standard and
 * writes them back as text. parse cleans the input, reads the scheme and gives the rest to
 * SpecialUrlParser, which moves a single position through authority, path, query and fragment in
 * that order. User name, password, path, query and fragment are percent-encoded while they are
 * filled in, so pathname and href only join them; the host goes through parseHost.
 */
#include "service/WhatwgUrl.h"

#include <string>

// The parser works on Unicode code points, as the standard does: a QString is
// UTF-16 and would split astral characters into halves. Lone surrogates become
// U+FFFD on the way in, which is what a browser's string conversion does too.

namespace {

using CodePoints = std::u32string;
// Lies above the highest code point, 0x10FFFF, so no character of the input can be mistaken for
// the end.
constexpr char32_t kEnd = 0xFFFFFFFF; // "EOF code point"

Failure urlFailure(const char *text) { return Failure::address(QString::fromUtf8(text)); }

const char *const kNotAbsolute
    = "Die Adresse ist keine vollständige URL (zum Beispiel https://server.example).";
const char *const kOtherScheme = "Nur http- und https-Adressen werden unterstützt.";
const char *const kPortInvalid = "Die Portnummer der Adresse ist ungültig.";

CodePoints toCodePoints(QStringView text)
{
    CodePoints out;
    out.reserve(size_t(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // A high surrogate at the very end has no partner and falls through to the replacement
        // below.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size()
            && QChar::isLowSurrogate(text[i + 1].unicode())) {
            out.push_back(QChar::surrogateToUcs4(c, text[i + 1].unicode()));
            ++i;
        } else if (QChar::isSurrogate(c)) {
            out.push_back(0xFFFD);
        } else {
            out.push_back(c);
        }
    }
    return out;
}

// Not QString::fromUcs4: that drops a leading U+FEFF, which a URL keeps.
QString fromCodePoints(const CodePoints &points)
{
    QString out;
    for (const char32_t c : points)
        out.append(QChar::fromUcs4(c));
    return out;
}

bool isAsciiDigit(char32_t c) { return c >= '0' && c <= '9'; }
bool isAsciiAlpha(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char32_t asciiLower(char32_t c) { return (c >= 'A' && c <= 'Z') ? c + 32 : c; }
// Percent-encode sets, each a superset of the one before it in the standard.
bool inC0ControlSet(char32_t c) { return c < 0x20 || c > 0x7E; }
bool inFragmentSet(char32_t c)
{
    return inC0ControlSet(c) || c == ' ' || c == '"' || c == '<' || c == '>' || c == '`';
}
bool inQuerySet(char32_t c)
{
    return inC0ControlSet(c) || c == ' ' || c == '"' || c == '#' || c == '<' || c == '>';
}
// http and https queries encode the apostrophe as well, which the plain query set leaves alone.
bool inSpecialQuerySet(char32_t c) { return inQuerySet(c) || c == '\''; }
bool inPathSet(char32_t c) { return inQuerySet(c) || c == '?' || c == '`' || c == '{' || c == '}'; }
// The range from '[' to '^' also takes in the backslash and ']'.
bool inUserinfoSet(char32_t c)
{
    return inPathSet(c) || c == '/' || c == ':' || c == ';' || c == '=' || c == '@' || (c >= '[' && c <= '^')
        || c == '|';
}

// '%' is in none of the sets, so escapes already present pass unchanged: "%20" does not become
// "%2520". A code point outside ASCII gives one escape per UTF-8 byte, as é becomes "%C3%A9".
void appendEncoded(QString &out, char32_t c, bool (*inSet)(char32_t))
{
    // Every set contains all non-ASCII code points, so what stays is ASCII.
    if (!inSet(c)) {
        out.append(QChar(char16_t(c)));
        return;
    }
    // Surrogates were replaced on the way in, so c is a scalar value.
    const QByteArray bytes = fromCodePoints(CodePoints(1, c)).toUtf8();
    static const char hex[] = "0123456789ABCDEF";
    for (const char byte : bytes) {
        // Made unsigned because a negative char would give a negative index into hex.
        const auto b = static_cast<unsigned char>(byte);
        out.append(QLatin1Char('%'));
        out.append(QLatin1Char(hex[b >> 4]));
        out.append(QLatin1Char(hex[b & 0xF]));
    }
}

QString encoded(const CodePoints &points, bool (*inSet)(char32_t))
{
    QString out;
    for (const char32_t c : points)
        appendEncoded(out, c, inSet);
    return out;
}

// ---------------------------------------------------------------- parser

CodePoints preprocess(const QString &input)
{
    const CodePoints points = toCodePoints(input);
    size_t begin = 0, end = points.size();
    // Controls and spaces go only at the two ends; a space inside stays and is encoded or judged
    // later.
    while (begin < end && points[begin] <= 0x20)
        ++begin;
    while (end > begin && points[end - 1] <= 0x20)
        --end;
    CodePoints out;
    for (size_t i = begin; i < end; ++i) {
        // Tabs and line breaks go everywhere, so a scheme broken across two lines is still read
        // whole.
        if (points[i] != 0x09 && points[i] != 0x0A && points[i] != 0x0D)
            out.push_back(points[i]);
    }
    return out;
}

// Scheme start and scheme states. Returns the scheme and moves pointer onto
// the ':' that ends it.
std::optional<QString> readScheme(const CodePoints &input, size_t &pointer)
{
    // pointer is meaningful only when a scheme is returned. "server.example" has no ':' and gives
    // nullopt, whereas "localhost:8080" reads as scheme "localhost", which parse then rejects as
    // unsupported.
    if (input.empty() || !isAsciiAlpha(input[0]))
        return std::nullopt;
    QString scheme;
    for (pointer = 0; pointer < input.size(); ++pointer) {
        const char32_t c = input[pointer];
        if (isAsciiAlpha(c) || isAsciiDigit(c) || c == '+' || c == '-' || c == '.')
            scheme += QChar(char16_t(asciiLower(c)));
        else if (c == ':')
            return scheme;
        else
            return std::nullopt;
    }
    return std::nullopt;
}

bool isSingleDot(const QString &segment)
{
    return segment == QLatin1String(".") || segment.compare(QLatin1String("%2e"), Qt::CaseInsensitive) == 0;
}

bool isDoubleDot(const QString &segment)
{
    const QString lower = segment.toLower();
    // The encoded spellings count as dots as well, and since '%' is never re-encoded, they arrive
    // here as they were typed.
    return lower == QLatin1String("..") || lower == QLatin1String(".%2e") || lower == QLatin1String("%2e.")
        || lower == QLatin1String("%2e%2e");
}

// Reads what follows the scheme's ':' and fills in the given WhatwgUrl. It holds the input by
// reference, so the code points must outlive it.
class SpecialUrlParser
{
public:
    SpecialUrlParser(const CodePoints &input, size_t afterScheme) : m_input(input), m_pointer(afterScheme) { }

    std::optional<Failure> run(WhatwgUrl &url)
    {
        skipSlashes();
        // Must run before readPath: it leaves the position on the slash, '?', '#' or end where the
        // path begins.
        if (auto failure = readAuthority(url))
            return failure;
        readPath(url);
        return std::nullopt;
    }

private:
    char32_t at(size_t i) const { return i < m_input.size() ? m_input[i] : kEnd; }
    static bool endsAuthority(char32_t c)
    {
        return c == kEnd || c == '/' || c == '?' || c == '#' || c == '\\';
    }

    // Special authority slashes and ignore-slashes states: any run of slashes
    // and backslashes, even none, leads into the authority.
    void skipSlashes()
    {
        while (at(m_pointer) == '/' || at(m_pointer) == '\\')
            ++m_pointer;
    }

    // Reads the authority in two passes. The first looks for '@' up to the end of the authority,
    // then steps back by the length of the buffer, so that the second rereads the text after the
    // last '@' as host and port.
    std::optional<Failure> readAuthority(WhatwgUrl &url)
    {
        // Authority state: userinfo ends at the last '@' before the host.
        CodePoints buffer;
        bool atSignSeen = false;
        bool passwordTokenSeen = false;
        for (;; ++m_pointer) {
            const char32_t c = at(m_pointer);
            if (c == '@') {
                // Another '@' shows that the previous one belonged to the user info, so it is put
                // back in encoded form: "a@b@host" gives the user name "a%40b".
                if (atSignSeen)
                    buffer.insert(0, U"%40");
                atSignSeen = true;
                for (const char32_t b : buffer) {
                    // Only the first ':' separates name and password; later ones are encoded, so
                    // "u:p:q@" gives "u" and "p%3Aq".
                    if (b == ':' && !passwordTokenSeen) {
                        passwordTokenSeen = true;
                        continue;
                    }
                    appendEncoded(passwordTokenSeen ? url.password : url.username, b, inUserinfoSet);
                }
                buffer.clear();
            } else if (endsAuthority(c)) {
                // An empty host (also after "user@") fails in the host parser.
                m_pointer -= buffer.size();
                break;
            } else {
                buffer.push_back(c);
            }
        }

        // Host state.
        buffer.clear();
        // Colons within brackets belong to an IPv6 address: in "[::1]:8080" only the one after ']'
        // starts the port.
        bool insideBrackets = false;
        for (;; ++m_pointer) {
            const char32_t c = at(m_pointer);
            if ((c == ':' && !insideBrackets) || endsAuthority(c)) {
                Result<QString> host = WhatwgUrl::parseHost(fromCodePoints(buffer));
                if (!host)
                    return host.failure();
                url.host = *host;
                break;
            }
            if (c == '[')
                insideBrackets = true;
            else if (c == ']')
                insideBrackets = false;
            buffer.push_back(c);
        }
        if (at(m_pointer) != ':')
            return std::nullopt;

        // Port state.
        ++m_pointer;
        quint32 port = 0;
        // Tells "host:" from "host:0": a colon without digits is accepted and means no port.
        bool hasDigits = false;
        for (; isAsciiDigit(at(m_pointer)); ++m_pointer) {
            hasDigits = true;
            port = port * 10 + (at(m_pointer) - '0');
            // Tested after each digit, so port never exceeds 655359 and cannot overflow, however
            // many digits follow.
            if (port > 65535)
                return urlFailure(kPortInvalid);
        }
        if (!endsAuthority(at(m_pointer)))
            return urlFailure(kPortInvalid);
        const quint32 defaultPort = url.scheme == QLatin1String("https") ? 443 : 80;
        if (hasDigits && port != defaultPort)
            url.port = int(port);
        return std::nullopt;
    }

    void readPath(WhatwgUrl &url)
    {
        // Path start state: one leading slash belongs to the first segment.
        if (at(m_pointer) == '/' || at(m_pointer) == '\\')
            ++m_pointer;
        QString buffer;
        for (;; ++m_pointer) {
            const char32_t c = at(m_pointer);
            const bool slash = c == '/' || c == '\\';
            if (c == kEnd || slash || c == '?' || c == '#') {
                if (isDoubleDot(buffer)) {
                    // At the root there is nothing to remove, so surplus ".." segments have no
                    // effect.
                    if (!url.path.isEmpty())
                        url.path.removeLast();
                    // A final dot segment still names a directory: "/a/b/.." becomes "/a/", not
                    // "/a".
                    if (!slash)
                        url.path << QString();
                } else if (isSingleDot(buffer)) {
                    if (!slash)
                        url.path << QString();
                } else {
                    // Runs for an empty buffer too, so an address without a path gets one empty
                    // segment and its pathname is "/".
                    url.path << buffer;
                }
                buffer.clear();
                if (c == '?' || c == '#' || c == kEnd)
                    break;
            } else {
                appendEncoded(buffer, c, inPathSet);
            }
        }
        if (at(m_pointer) == '?') {
            CodePoints query;
            for (++m_pointer; at(m_pointer) != kEnd && at(m_pointer) != '#'; ++m_pointer)
                query.push_back(at(m_pointer));
            // Set even when nothing follows the '?', so that href can keep a bare "?", unlike an
            // address without a query.
            url.query = encoded(query, inSpecialQuerySet);
        }
        if (at(m_pointer) == '#') {
            // Takes all the rest, further '#' included. The position is on a real character here,
            // so the start passed to substr is at most the input's length.
            url.fragment = encoded(m_input.substr(m_pointer + 1), inFragmentSet);
        }
    }

    const CodePoints &m_input;
    size_t m_pointer;
};

} // namespace

// Each segment brings its own slash; a trailing empty one, as in "a" and "", gives "/a/".
QString WhatwgUrl::pathname() const
{
    QString out;
    for (const QString &segment : path)
        out += QLatin1Char('/') + segment;
    return out;
}

QString WhatwgUrl::href() const
{
    QString out = scheme + QLatin1String("://");
    // A password alone also needs the '@' and is written ":pw@"; an empty password loses its
    // colon.
    if (!username.isEmpty() || !password.isEmpty()) {
        out += username;
        if (!password.isEmpty())
            out += QLatin1Char(':') + password;
        out += QLatin1Char('@');
    }
    out += host;
    if (port)
        out += QLatin1Char(':') + QString::number(*port);
    out += pathname();
    if (query)
        out += QLatin1Char('?') + *query;
    if (fragment)
        out += QLatin1Char('#') + *fragment;
    return out;
}

// Cleans the input as parse does but stops after the scheme, so it also answers for schemes parse
// refuses and for addresses whose rest is invalid.
std::optional<QString> WhatwgUrl::schemeOf(const QString &input)
{
    size_t pointer = 0;
    return readScheme(preprocess(input), pointer);
}

Result<WhatwgUrl> WhatwgUrl::parse(const QString &input)
{
    const CodePoints points = preprocess(input);
    size_t pointer = 0;
    const auto scheme = readScheme(points, pointer);
    if (!scheme)
        return urlFailure(kNotAbsolute);
    if (*scheme != QLatin1String("http") && *scheme != QLatin1String("https"))
        return urlFailure(kOtherScheme);

    WhatwgUrl url;
    url.scheme = *scheme;
    // pointer is on the ':' that ended the scheme, so parsing goes on one after it.
    SpecialUrlParser parser(points, pointer + 1);
    // A failure may leave url half filled; it is dropped here and only the failure is returned.
    if (auto failure = parser.run(url))
        return *failure;
    return url;
}
