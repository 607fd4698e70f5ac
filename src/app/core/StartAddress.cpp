#include "app/core/StartAddress.h"

#include <QUrlQuery>

#include <algorithm>

namespace StartAddress {

bool isDemo(const QUrl &address)
{
    return QUrlQuery(address).queryItemValue(QStringLiteral("demo"), QUrl::FullyDecoded) == QLatin1String("1");
}

QString invitationToken(const QUrl &address)
{
    if (!address.path().endsWith(QLatin1String("/accept-invitation")))
        return {};
    return QUrlQuery(address).queryItemValue(QStringLiteral("token"), QUrl::FullyDecoded);
}

bool isLink(const QUrl &address)
{
    static const QStringList paths{QStringLiteral("/verify-email"), QStringLiteral("/reset-password"),
                                   QStringLiteral("/accept-invitation")};
    const QString path = address.path();
    return std::any_of(paths.cbegin(), paths.cend(), [&path](const QString &end) { return path.endsWith(end); })
        && !QUrlQuery(address).queryItemValue(QStringLiteral("token"), QUrl::FullyDecoded).isEmpty();
}

QUrl rootOf(const QUrl &address)
{
    QUrl root = address.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment);
    root.setPath(QStringLiteral("/"));
    return root;
}

QUrl fromArguments(const QStringList &arguments, const QUrl &fallback)
{
    if (arguments.size() < 2)
        return fallback;
    const QString first = arguments.at(1);
    if (first == QLatin1String("--demo"))
        return QUrl(QStringLiteral("tessivo-control:/?demo=1"));
    QUrl given(first, QUrl::StrictMode);
    if (!given.isValid())
        return fallback;
    // Desktop links arrive as tessivo-control://verify-email?token=...: the
    // part after the slashes is the page, not a host.
    if (given.scheme() == fallback.scheme() && !given.host().isEmpty()) {
        given.setPath(QLatin1Char('/') + given.host() + given.path());
        given.setHost(QString());
    }
    return fallback.resolved(given);
}

} // namespace StartAddress
