#pragma once

#include "service/Result.h"

#include <QString>
#include <QStringList>

#include <optional>

// An absolute http or https URL, parsed and serialised the way browsers do it
// (WHATWG URL standard, basic URL parser without a base URL). The console only
// ever talks HTTP(S), so other schemes are recognised (see schemeOf) but not
// parsed; parse() refuses them.
//
// Components are stored as the parser leaves them: percent-encoded, host in its
// serialised form.
struct WhatwgUrl {
    QString scheme; // "http" or "https"
    QString username; // percent-encoded, may be empty
    QString password; // percent-encoded, may be empty
    QString host; // ASCII domain, dotted IPv4 or "[IPv6]"
    std::optional<int> port; // absent when not given or the scheme's default
    QStringList path; // percent-encoded segments; "/" is one empty segment
    std::optional<QString> query; // without "?", absent when the input had none
    std::optional<QString> fragment; // without "#", absent when the input had none

    QString pathname() const;
    QString href() const;

    // Parses an absolute URL. Fails with a German message (Failure::Kind::Address)
    // when the text is no URL, is not http/https, or has an invalid host or port.
    static Result<WhatwgUrl> parse(const QString &input);

    // The lower-cased scheme of an absolute URL text (after the parser's own
    // trimming and tab/newline removal), or nothing when the text has no scheme.
    static std::optional<QString> schemeOf(const QString &input);

    // The host parser for special schemes on its own: percent-decoding, IDNA
    // to ASCII, IPv4 and IPv6 forms. Returns the serialised host.
    static Result<QString> parseHost(const QString &input);
};
