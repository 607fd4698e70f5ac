#include "host/AddressAllowList.h"

#include "service/ServerAddress.h"

bool isAllowedAddress(const QUrl &url)
{
    if (!url.isValid() || url.isRelative() || url.host().isEmpty())
        return false;
    // QUrl keeps scheme and host in lower case after parsing, as the network
    // stack sees them; compare exactly so an odd spelling cannot slip through.
    const QString scheme = url.scheme();
    if (scheme == QLatin1String("https"))
        return true;
    return scheme == QLatin1String("http") && isLocalHost(url.host());
}
