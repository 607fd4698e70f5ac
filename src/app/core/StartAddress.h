#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

// Reading the address the console was started with (or handed later): the
// demo start, the verification, reset and invitation links.
namespace StartAddress {

// The query parameter `demo` is "1".
bool isDemo(const QUrl &address);
// The token of an address whose path ends with "/accept-invitation" ("" otherwise).
QString invitationToken(const QUrl &address);
// The path of a verification, reset or invitation link (with or without token).
bool isLinkPath(const QString &path);
// A verification, reset or invitation link with its token.
bool isLink(const QUrl &address);
// The address with the path "/" and nothing after it.
QUrl rootOf(const QUrl &address);
// An address as given on the command line or handed over by a later start,
// resolved against `fallback` (a bare path counts); "--demo" stands for
// "?demo=1"; an empty one, or one that is no URL, gives `fallback`.
QUrl fromArgument(const QString &argument, const QUrl &fallback);
// The first argument after the program name as an address resolved against
// `fallback` (a bare path counts); "--demo" stands for "?demo=1"; none, or
// one that is no URL, gives `fallback`.
QUrl fromArguments(const QStringList &arguments, const QUrl &fallback);

} // namespace StartAddress
