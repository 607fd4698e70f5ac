/*
 * Builds the command line that enrols a device, and yields none unless the code and the server
 * address match the patterns below.
 */
#include "app/pages/devices/EnrollmentCommand.h"

#include <QRegularExpression>

#ifndef TESSIVO_DOWNLOAD_PAGE
#define TESSIVO_DOWNLOAD_PAGE "https://tessivo.de/download"
#endif

namespace Enrollment {

// The pattern needs at least one character, so an empty code is refused as well.
bool isSafeCode(const QString &code)
{
    static const QRegularExpression safe(QStringLiteral("^[A-Za-z0-9-]+$"));
    return safe.match(code).hasMatch();
}

bool isSafeServer(const QString &server)
{
    // Scheme, host (names, IPv4, bracketed IPv6), port and a plain path.
    static const QRegularExpression anchored(
        QStringLiteral("^https?://([A-Za-z0-9.\\-]+|\\[[0-9A-Fa-f:.]+\\])(:[0-9]+)?(/[A-Za-z0-9._~/-]*)?$"));
    return anchored.match(server).hasMatch();
}

std::optional<QString> installCommand(const QString &platform, const QString &server, const QString &code)
{
    if (!isSafeCode(code) || !isSafeServer(server))
        return std::nullopt;
    const QString agent = platform == QLatin1StringView("windows") ? QStringLiteral("tessivo-agent.exe")
                                                                   : QStringLiteral("tessivo-agent");
    return QStringLiteral("%1 enroll --server %2 --code %3").arg(agent, server, code);
}

QUrl downloadPage() { return QUrl(QStringLiteral(TESSIVO_DOWNLOAD_PAGE)); }

} // namespace Enrollment
