/*
 * Turns the host part of a URL into one serialised text, or into a failure carrying a German
 * message. parseHost() drives the helpers: bracketed input goes through parseIpv6() and
 * serializeIpv6(), other input is percent-decoded, split into labels and made ASCII before its
 * characters are checked. endsInNumber() then decides between a plain domain and parseIpv4(). The
 * order matters, since decoding can bring in dots, digits and forbidden characters that the later
 * steps have to see. The helpers keep no state between calls.
 */
#include "service/WhatwgUrl.h"

#include <QUrl>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

// The host parser of the URL standard for the special schemes: bracketed IPv6,
// then percent-decoding, IDNA to ASCII, forbidden code points and IPv4 in all
// its number forms.

namespace {

using CodePoints = std::u32string;

// The messages contain umlauts, so they are read as UTF-8 and not as Latin-1.
Failure hostFailure(const char *text) { return Failure::address(QString::fromUtf8(text)); }

const char *const kHostMissing = "Die Adresse enthält keinen Servernamen.";
const char *const kHostInvalid = "Der Servername der Adresse ist ungültig.";
const char *const kIpv4Invalid = "Die IPv4-Adresse ist ungültig.";
const char *const kIpv6Invalid = "Die IPv6-Adresse ist ungültig.";

bool isAsciiDigit(char32_t c) { return c >= '0' && c <= '9'; }
bool isAsciiHexDigit(char32_t c)
{
    return isAsciiDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
char32_t asciiLower(char32_t c) { return (c >= 'A' && c <= 'Z') ? c + 32 : c; }
// Expects a character that passed isAsciiHexDigit(); others give a meaningless number. 'F' becomes
// 'f', then 5 + 10 = 15.
int hexValue(char32_t c) { return isAsciiDigit(c) ? int(c - '0') : int(asciiLower(c) - 'a' + 10); }

// ---------------------------------------------------------------- IPv4

// Parses one dotted part: decimal, octal with a leading 0, hex with 0x.
// Values are capped just above 2^32 so that long digit runs cannot overflow.
std::optional<quint64> parseIpv4Number(QStringView part)
{
    // An empty part is no number, which makes parseIpv4() refuse "1..2".
    if (part.isEmpty())
        return std::nullopt;
    int radix = 10;
    if (part.size() >= 2 && part[0] == u'0' && (part[1] == u'x' || part[1] == u'X')) {
        radix = 16;
        // A bare "0x" leaves nothing to read, so the loop does not run and the part counts as 0.
        part = part.mid(2);
    } else if (part.size() >= 2 && part[0] == u'0') {
        radix = 8;
        part = part.mid(1);
    }
    quint64 value = 0;
    for (const QChar ch : part) {
        const char32_t c = ch.unicode();
        int digit = -1;
        if (radix == 16 && isAsciiHexDigit(c))
            digit = hexValue(c);
        else if (radix != 16 && isAsciiDigit(c) && int(c - '0') < radix)
            digit = int(c - '0');
        if (digit < 0)
            return std::nullopt;
        // From the cap the next step reaches at most 2^33 * 16 + 15, which fits in 64 bits. The
        // capped value still exceeds every limit that parseIpv4() tests.
        value = value * quint64(radix) + quint64(digit);
        if (value > (quint64(1) << 33))
            value = quint64(1) << 33;
    }
    return value;
}

// Whether a domain is meant as an IPv4 address: its last non-empty label is
// a number.
bool endsInNumber(const QString &domain)
{
    QStringList parts = domain.split(QLatin1Char('.'));
    if (parts.last().isEmpty()) {
        if (parts.size() == 1)
            return false;
        // One trailing dot does not count as a label, so "1.2.3.4." is still an address.
        parts.removeLast();
    }
    const QString &last = parts.last();
    if (!last.isEmpty()
        && std::all_of(last.begin(), last.end(), [](QChar c) { return isAsciiDigit(c.unicode()); }))
        return true;
    return parseIpv4Number(last).has_value();
}

// Expects a domain for which endsInNumber() is true, so the list of numbers is never empty when
// its last entry is used.
Result<QString> parseIpv4(const QString &domain)
{
    QStringList parts = domain.split(QLatin1Char('.'));
    if (parts.last().isEmpty() && parts.size() > 1)
        parts.removeLast();
    if (parts.size() > 4)
        return hostFailure(kIpv4Invalid);
    std::vector<quint64> numbers;
    for (const QString &part : parts) {
        const auto number = parseIpv4Number(part);
        if (!number)
            return hostFailure(kIpv4Invalid);
        numbers.push_back(*number);
    }
    for (size_t i = 0; i + 1 < numbers.size(); ++i) {
        if (numbers[i] > 255)
            return hostFailure(kIpv4Invalid);
    }
    const size_t n = numbers.size();
    // The last number fills all the bytes the earlier ones leave open, so its limit is 256^(5 -
    // n): below 256 with four parts, below 65536 with three, below 2^32 with one.
    if (numbers.back() >= (quint64(1) << (8 * (5 - n))))
        return hostFailure(kIpv4Invalid);
    // For "192.168.257" the last part gives 257, and 192 and 168 are added shifted by 24 and 16
    // bits. The result is 192.168.1.1.
    quint64 address = numbers.back();
    for (size_t i = 0; i + 1 < n; ++i)
        address += numbers[i] << (8 * (3 - i));
    return QStringLiteral("%1.%2.%3.%4")
        .arg((address >> 24) & 0xFF)
        .arg((address >> 16) & 0xFF)
        .arg((address >> 8) & 0xFF)
        .arg(address & 0xFF);
}

// ---------------------------------------------------------------- IPv6

std::optional<std::array<quint16, 8>> parseIpv6(QStringView input)
{
    // Pieces that are never written stay zero, which is what "::" stands for.
    std::array<quint16, 8> address{};
    int pieceIndex = 0;
    // Index of the piece just after the "::", or -1 while none was seen.
    int compress = -1;
    size_t pointer = 0;
    // Lies outside the UTF-16 range, so no input character can be mistaken for the end; at() can
    // thus look ahead without a bounds check.
    constexpr char32_t kEnd = 0xFFFFFFFF;
    const auto at
        = [&](size_t i) { return i < size_t(input.size()) ? char32_t(input[qsizetype(i)].unicode()) : kEnd; };

    if (at(pointer) == ':') {
        if (at(pointer + 1) != ':')
            return std::nullopt;
        pointer += 2;
        // The "::" takes up one piece itself, so it stands for at least one zero piece.
        compress = ++pieceIndex;
    }
    while (at(pointer) != kEnd) {
        // Input remains although all eight pieces are filled. This check also keeps the writes
        // below inside the array.
        if (pieceIndex == 8)
            return std::nullopt;
        if (at(pointer) == ':') {
            if (compress != -1)
                return std::nullopt;
            ++pointer;
            compress = ++pieceIndex;
            continue;
        }
        unsigned value = 0;
        size_t length = 0;
        // Stops after four digits. A fifth one is neither '.' nor ':' and is refused further down.
        while (length < 4 && isAsciiHexDigit(at(pointer))) {
            value = value * 16 + unsigned(hexValue(at(pointer)));
            ++pointer;
            ++length;
        }
        if (at(pointer) == '.') {
            // An embedded IPv4 address fills the last two pieces.
            if (length == 0)
                return std::nullopt;
            // The digits were read as hex; go back and read them again as decimal.
            pointer -= length;
            if (pieceIndex > 6)
                return std::nullopt;
            int numbersSeen = 0;
            while (at(pointer) != kEnd) {
                int ipv4Piece = -1;
                if (numbersSeen > 0) {
                    if (at(pointer) == '.' && numbersSeen < 4)
                        ++pointer;
                    else
                        return std::nullopt;
                }
                if (!isAsciiDigit(at(pointer)))
                    return std::nullopt;
                while (isAsciiDigit(at(pointer))) {
                    const int number = int(at(pointer) - '0');
                    if (ipv4Piece == -1)
                        ipv4Piece = number;
                    else if (ipv4Piece == 0)
                        return std::nullopt;
                    else
                        ipv4Piece = ipv4Piece * 10 + number;
                    if (ipv4Piece > 255)
                        return std::nullopt;
                    ++pointer;
                }
                // Two numbers share a piece: 192 and 168 give 192 * 256 + 168 = 0xC0A8. The index
                // moves on after the second and the fourth number.
                address[size_t(pieceIndex)] = quint16(address[size_t(pieceIndex)] * 0x100 + ipv4Piece);
                ++numbersSeen;
                if (numbersSeen == 2 || numbersSeen == 4)
                    ++pieceIndex;
            }
            if (numbersSeen != 4)
                return std::nullopt;
            break;
        }
        if (at(pointer) == ':') {
            ++pointer;
            // A single colon at the end is refused, as in "1:". In "1::" another colon follows,
            // which the next round takes as the compression.
            if (at(pointer) == kEnd)
                return std::nullopt;
        } else if (at(pointer) != kEnd) {
            return std::nullopt;
        }
        address[size_t(pieceIndex)] = quint16(value);
        ++pieceIndex;
    }
    // Moves the pieces read after "::" to the end, last one first. For "::1" compress is 1 and the
    // 1 sits in piece 1; one swap puts it in piece 7 and leaves zeros before it. Without "::"
    // exactly eight pieces are required.
    if (compress != -1) {
        int swaps = pieceIndex - compress;
        pieceIndex = 7;
        while (pieceIndex != 0 && swaps > 0) {
            std::swap(address[size_t(pieceIndex)], address[size_t(compress + swaps - 1)]);
            --pieceIndex;
            --swaps;
        }
    } else if (pieceIndex != 8) {
        return std::nullopt;
    }
    return address;
}

QString serializeIpv6(const std::array<quint16, 8> &address)
{
    // Compress the first longest run of two or more zero pieces.
    int compress = -1;
    // Starting at 1 keeps a single zero piece from being shortened.
    int bestLength = 1;
    for (int i = 0; i < 8;) {
        int j = i;
        while (j < 8 && address[size_t(j)] == 0)
            ++j;
        if (j - i > bestLength) {
            bestLength = j - i;
            compress = i;
        }
        i = (j == i) ? i + 1 : j;
    }
    QString out;
    bool ignoreZero = false;
    for (int i = 0; i < 8; ++i) {
        if (ignoreZero && address[size_t(i)] == 0)
            continue;
        ignoreZero = false;
        if (compress == i) {
            // After an earlier piece its separating colon is already written, so one more
            // completes the "::". At the start both are needed.
            out += (i == 0) ? QStringLiteral("::") : QStringLiteral(":");
            ignoreZero = true;
            continue;
        }
        out += QString::number(address[size_t(i)], 16);
        if (i != 7)
            out += QLatin1Char(':');
    }
    return out;
}

// ---------------------------------------------------------------- domains

// RFC 3492 decoding, used only to validate "xn--" labels.
std::optional<CodePoints> punycodeDecode(QStringView input)
{
    // For "mnchen-3ya" the part before the last hyphen is copied. The digits 29, 24 and 0 give i =
    // 29 + 24 * 35 = 869; with seven positions n grows by 124 to 252 and i becomes 1, so "ü" is
    // inserted after the "m".
    constexpr quint64 base = 36, tMin = 1, tMax = 26, skew = 38, damp = 700;
    constexpr quint64 limit = 0x7FFFFFFF;
    const auto adapt = [&](quint64 delta, quint64 points, bool first) {
        delta = first ? delta / damp : delta / 2;
        delta += delta / points;
        quint64 k = 0;
        while (delta > ((base - tMin) * tMax) / 2) {
            delta /= base - tMin;
            k += base;
        }
        return k + (base - tMin + 1) * delta / (delta + skew);
    };

    CodePoints output;
    const qsizetype delimiter = input.lastIndexOf(u'-');
    qsizetype in = 0;
    if (delimiter > 0) {
        for (qsizetype i = 0; i < delimiter; ++i) {
            if (input[i].unicode() >= 0x80)
                return std::nullopt;
            output.push_back(input[i].unicode());
        }
    }
    if (delimiter >= 0)
        in = delimiter + 1;

    quint64 n = 128, i = 0, bias = 72;
    while (in < input.size()) {
        const quint64 oldI = i;
        quint64 w = 1;
        for (quint64 k = base;; k += base) {
            if (in >= input.size())
                return std::nullopt;
            const char32_t c = asciiLower(input[in++].unicode());
            quint64 digit;
            if (c >= 'a' && c <= 'z')
                digit = c - 'a';
            else if (isAsciiDigit(c))
                digit = c - '0' + 26;
            else
                return std::nullopt;
            i += digit * w;
            // Both i and w are held below 2^31 and a digit is at most 35, so the 64-bit products
            // cannot overflow before they are checked.
            if (i > limit)
                return std::nullopt;
            const quint64 t = k <= bias ? tMin : (k >= bias + tMax ? tMax : k - bias);
            if (digit < t)
                break;
            w *= base - t;
            if (w > limit)
                return std::nullopt;
        }
        const quint64 count = output.size() + 1;
        bias = adapt(i - oldI, count, oldI == 0);
        n += i / count;
        i %= count;
        // Surrogates and values beyond Unicode are no characters and must not reach the output.
        if (n > 0x10FFFF || (n >= 0xD800 && n <= 0xDFFF))
            return std::nullopt;
        output.insert(output.begin() + qsizetype(i), char32_t(n));
        ++i;
    }
    return output;
}

bool isAscii(QStringView text)
{
    // Also true for an empty text, which lets domainToAscii() keep empty labels as they are.
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

// An "xn--" label is only acceptable when it decodes to a label that IDNA
// would itself have encoded that way (not ASCII, mapped, disallowed...).
bool isValidAceLabel(const QString &lowerLabel)
{
    const auto decoded = punycodeDecode(QStringView(lowerLabel).mid(4));
    if (!decoded || decoded->empty())
        return false;
    QString unicode; // not QString::fromUcs4, which drops a leading U+FEFF
    for (const char32_t c : *decoded)
        unicode.append(QChar::fromUcs4(c));
    // "xn--abc-" decodes to plain "abc", which needs no encoding, so the label is refused.
    if (isAscii(unicode))
        return false;
    return QUrl::toAce(unicode) == lowerLabel.toLatin1();
}

bool isLabelSeparator(QChar c)
{
    // The non-ASCII values are dots for IDNA. The labels are joined again with '.', whichever of
    // them separated the input.
    const char16_t u = c.unicode();
    return u == u'.' || u == 0x3002 || u == 0xFF0E || u == 0xFF61;
}

// Domain to ASCII (UTS #46 non-transitional, no STD3 rules, no length
// checks). Qt's IDNA rejects empty labels and leading hyphens, which the URL
// standard allows, so ASCII labels are handled here and only labels with
// other characters are given to QUrl::toAce, one at a time.
Result<QString> domainToAscii(const QString &domain)
{
    QStringList labels;
    QString current;
    for (const QChar c : domain) {
        if (isLabelSeparator(c)) {
            labels << current;
            current.clear();
        } else {
            current += c;
        }
    }
    // Also added when empty, so a trailing dot survives the split and the join.
    labels << current;

    QStringList ascii;
    for (const QString &label : labels) {
        if (isAscii(label)) {
            const QString lower = label.toLower();
            if (lower.startsWith(QLatin1String("xn--")) && !isValidAceLabel(lower))
                return hostFailure(kHostInvalid);
            ascii << lower;
            continue;
        }
        const QByteArray ace = QUrl::toAce(label);
        if (ace.isEmpty())
            return hostFailure(kHostInvalid);
        ascii << QString::fromLatin1(ace);
    }
    const QString result = ascii.join(QLatin1Char('.'));
    // Only a single empty label gives an empty text; "." has two and stays ".".
    if (result.isEmpty())
        return hostFailure(kHostInvalid);
    return result;
}

bool isForbiddenHostCodePoint(char32_t c)
{
    switch (c) {
    case 0x00:
    case 0x09:
    case 0x0A:
    case 0x0D:
    case ' ':
    case '#':
    case '/':
    case ':':
    case '<':
    case '>':
    case '?':
    case '@':
    case '[':
    case '\\':
    case ']':
    case '^':
    case '|':
        return true;
    default:
        return false;
    }
}

bool isForbiddenDomainCodePoint(char32_t c)
{
    // A '%' still present here was not part of a valid escape, or came out of decoding "%25".
    return isForbiddenHostCodePoint(c) || c < 0x20 || c == '%' || c == 0x7F;
}

QByteArray percentDecode(const QString &input)
{
    const QByteArray bytes = input.toUtf8();
    QByteArray out;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // Incomplete or malformed escapes are copied unchanged. Decoding is a single pass: "%2541"
        // becomes "%41", not "A".
        if (bytes[i] == '%' && i + 2 < bytes.size() && isAsciiHexDigit(char32_t(bytes[i + 1]))
            && isAsciiHexDigit(char32_t(bytes[i + 2]))) {
            out.append(char(hexValue(char32_t(bytes[i + 1])) * 16 + hexValue(char32_t(bytes[i + 2]))));
            i += 2;
        } else {
            out.append(bytes[i]);
        }
    }
    return out;
}

} // namespace

Result<QString> WhatwgUrl::parseHost(const QString &input)
{
    if (input.isEmpty())
        return hostFailure(kHostMissing);
    if (input.startsWith(QLatin1Char('['))) {
        // Also refuses a lone "[", so the text is at least two characters long when the brackets
        // are cut off.
        if (!input.endsWith(QLatin1Char(']')))
            return hostFailure(kIpv6Invalid);
        const auto address = parseIpv6(QStringView(input).mid(1, input.size() - 2));
        if (!address)
            return hostFailure(kIpv6Invalid);
        return QLatin1Char('[') + serializeIpv6(*address) + QLatin1Char(']');
    }
    // UTF-8 decoding replaces invalid sequences with U+FFFD, which IDNA refuses.
    const QString domain = QString::fromUtf8(percentDecode(input));
    const Result<QString> asciiDomain = domainToAscii(domain);
    if (!asciiDomain)
        return asciiDomain;
    // Checked after decoding, so that "a%2Fb" is refused for its slash.
    for (const QChar c : *asciiDomain) {
        if (isForbiddenDomainCodePoint(c.unicode()))
            return hostFailure(kHostInvalid);
    }
    if (endsInNumber(*asciiDomain))
        return parseIpv4(*asciiDomain);
    return asciiDomain;
}
