#include "FuzzEntries.h"

#include "service/ServerAddress.h"
#include "service/WhatwgUrl.h"

#include <QString>

// Besides "no crash": what the URL parser writes it must read back
// unchanged, as the URL standard promises for its own serialisation, and a
// normalised address (as saved in the settings) must be accepted again. It
// need not come back unchanged: only one trailing "/" is removed, so
// "https://host//" gives "https://host/" and then "https://host".
void FuzzEntries::serverAddress(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    (void)WhatwgUrl::schemeOf(text);
    (void)WhatwgUrl::parseHost(text);

    if (const Result<WhatwgUrl> url = WhatwgUrl::parse(text); url.ok()) {
        const QString href = url->href();
        const Result<WhatwgUrl> reparsed = WhatwgUrl::parse(href);
        if (!reparsed.ok() || reparsed->href() != href)
            qFatal("URL not stable: \"%s\" -> \"%s\"", qPrintable(text), qPrintable(href));
    }

    const Result<QString> normalized = normalizeServerAddress(text);
    if (!normalized.ok())
        return;
    if (!normalizeServerAddress(normalized.value()).ok())
        qFatal("normalised server address refused: \"%s\" -> \"%s\"", qPrintable(text),
               qPrintable(normalized.value()));
}
