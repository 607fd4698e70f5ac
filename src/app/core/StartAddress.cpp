#include "app/core/StartAddress.h"

#include <QUrlQuery>

#include <algorithm>

namespace StartAddress {

bool isDemo(const QUrl &address)
{
    return QUrlQuery(address).queryItemValue(QStringLiteral("demo"), QUrl::FullyDecoded)
        == QLatin1String("1");
}

QString invitationToken(const QUrl &address)
{
    if (!address.path().endsWith(QLatin1String("/accept-invitation")))
        return {};
    return QUrlQuery(address).queryItemValue(QStringLiteral("token"), QUrl::FullyDecoded);
}

bool isLinkPath(const QString &path)
{
    static const QStringList paths{QStringLiteral("/verify-email"), QStringLiteral("/reset-password"),
                                   QStringLiteral("/accept-invitation")};
    return std::any_of(paths.cbegin(), paths.cend(),
                       [&path](const QString &end) { return path.endsWith(end); });
}

bool isLink(const QUrl &address)
{
    return isLinkPath(address.path())
        && !QUrlQuery(address).queryItemValue(QStringLiteral("token"), QUrl::FullyDecoded).isEmpty();
}

QUrl rootOf(const QUrl &address)
{
    QUrl root = address.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment);
    root.setPath(QStringLiteral("/"));
    return root;
}

QUrl fromArgument(const QString &argument, const QUrl &fallback)
{
    if (argument.isEmpty())
        return fallback;
    if (argument == QLatin1String("--demo"))
        return QUrl(QStringLiteral("tessivo-control:/?demo=1"));
    QUrl given(argument, QUrl::StrictMode);
    if (!given.isValid())
        return fallback;
    // Desktop links arrive as tessivo-control://verify-email?token=...: the
    // part after the slashes is the page, not a host.
    if (given.scheme() == fallback.scheme() && !given.host().isEmpty()) {
        given.setPath(QLatin1Char('/') + given.host() + given.path());
        given.setHost(QString());
    }
    QUrl address = fallback.resolved(given);
    // A path that resolves to "//page" without a host is no valid address
    // (it would read as a host once written out): one slash is the same page.
    QString path = address.path();
    if (address.host().isEmpty() && path.startsWith(QLatin1String("//"))) {
        while (path.startsWith(QLatin1String("//")))
            path.remove(0, 1);
        address.setPath(path);
    }
    return address;
}

QUrl fromArguments(const QStringList &arguments, const QUrl &fallback)
{
    return fromArgument(arguments.value(1), fallback);
}

} // namespace StartAddress
