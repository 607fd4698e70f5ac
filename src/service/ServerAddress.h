#pragma once

#include "service/Result.h"

#include <QString>

// Validates and normalises a server address the way the client needs it as its
// base: https for every host, plain http only for this machine. The result is
// the address as a browser would write it (lower-case scheme and host, default
// port left out) without a trailing "/", ready for "/api/v1" to be appended.
// The profile page uses the same function to test an address before saving it.
//
// Fails (Failure::Kind::Address) with the parser's German message for a text
// that is no URL, and with "Für entfernte Server ist eine HTTPS-Adresse
// erforderlich." for any other scheme or for http to a remote host. Addresses
// with user name/password, a query or a fragment are refused too: credentials
// would be kept in plain text in the settings, and a query or fragment would
// swallow every request path appended to the base.
Result<QString> normalizeServerAddress(const QString &text);

// Whether a host (as the URL parser serialises it, i.e. lower case, IPv4 in
// dotted form) is this machine for normalizeServerAddress: exactly
// "localhost" or "127.0.0.1". Other loopback forms ("[::1]", "127.0.0.2",
// "LOCALHOST." ...) deliberately do not count. The HTTP transport's allow-list
// uses the same test so that the client and the transport agree.
bool isLocalHost(const QString &host);
