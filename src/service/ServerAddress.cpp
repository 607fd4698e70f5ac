/*
 * Turns an address text into a base address or a failure. The checks run from the scheme over the
 * parsed host to credentials, query and fragment, and the first that fails decides the message.
 * The host test relies on the parser's spelling of the host, so it has to come after parsing.
 */
#include "service/ServerAddress.h"

#include "service/WhatwgUrl.h"

namespace {
const char *const kHttpsRequired = "Für entfernte Server ist eine HTTPS-Adresse erforderlich.";
const char *const kNoCredentials = "Die Serveradresse darf keinen Benutzernamen und kein Passwort enthalten.";
const char *const kNoQuery = "Die Serveradresse darf keine Abfrage (?) und keinen Anker (#) enthalten.";

Failure addressFailure(const char *text) { return Failure::address(QString::fromUtf8(text)); }
} // namespace

bool isLocalHost(const QString &host)
{
    return host == QLatin1String("localhost") || host == QLatin1String("127.0.0.1");
}

Result<QString> normalizeServerAddress(const QString &text)
{
    const QString trimmed = text.trimmed();
    // Other schemes are refused with the HTTPS message, whether or not the
    // rest of the text would parse for them.
    const auto scheme = WhatwgUrl::schemeOf(trimmed);
    // A host and port without a scheme can end here too: in "localhost:8080" the part before the
    // colon reads as the scheme.
    if (scheme && *scheme != QLatin1String("http") && *scheme != QLatin1String("https"))
        return addressFailure(kHttpsRequired);

    const Result<WhatwgUrl> parsed = WhatwgUrl::parse(trimmed);
    if (!parsed)
        return parsed.failure();
    const WhatwgUrl &url = *parsed;
    if (url.scheme != QLatin1String("https") && !isLocalHost(url.host))
        return addressFailure(kHttpsRequired);
    if (!url.username.isEmpty() || !url.password.isEmpty())
        return addressFailure(kNoCredentials);
    // Tests presence, not content, so a bare "?" or "#" is refused as well.
    if (url.query || url.fragment)
        return addressFailure(kNoQuery);

    QString href = url.href();
    // href writes at least "/" as the path. One slash is cut: "/" becomes empty and "/base/"
    // becomes "/base".
    if (href.endsWith(QLatin1Char('/')))
        href.chop(1);
    return href;
}
