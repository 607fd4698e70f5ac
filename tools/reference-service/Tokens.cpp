/*
 * Keeps issued tokens in two hashes, one for access and one for refresh, keyed by the token text.
 * Revoking, rotating or using up a token only changes its entry, which stays in the hash, and the
 * usable() overloads decide from those marks whether it still works.
 */
#include "Tokens.h"

#include <QByteArray>
#include <QRandomGenerator>

QString randomToken(const char *prefix, int bytes)
{
    QByteArray raw(bytes, Qt::Uninitialized);
    // The generator fills whole 32-bit words, so bytes must be a multiple of 4 for the buffer to
    // be filled completely. The default 24 gives 6 words and 32 Base64 characters.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(raw.data()), bytes / 4);
    return QString::fromLatin1(prefix)
        + QString::fromLatin1(raw.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

Tokens::Pair Tokens::issue(const QString &userId)
{
    Pair pair{randomToken("at_"), randomToken("rt_")};
    m_access.insert(pair.accessToken, Access{userId});
    m_refresh.insert(pair.refreshToken, Refresh{userId});
    return pair;
}

bool Tokens::usable(const Access &access) const
{
    // With a lifetime of 2, requests see uses 0 and 1 and pass; the third sees 2 and is refused.
    return !access.revoked && (m_lifetime <= 0 || access.uses < m_lifetime);
}

bool Tokens::usable(const Refresh &refresh) const
{
    // Allowing reuse revives rotated tokens but never revoked ones.
    return !refresh.revoked && (!refresh.rotated || m_allowReuse);
}

std::optional<QString> Tokens::authenticate(const QString &accessToken)
{
    auto it = m_access.find(accessToken);
    if (it == m_access.end() || !usable(*it))
        return std::nullopt;
    ++it->uses;
    return it->userId;
}

std::optional<Tokens::Pair> Tokens::rotate(const QString &refreshToken)
{
    auto it = m_refresh.find(refreshToken);
    if (it == m_refresh.end() || !usable(*it))
        return std::nullopt;
    // The mark must be set before issue(), whose insert into m_refresh may rehash and invalidate
    // the iterator.
    it->rotated = true;
    return issue(it->userId);
}

void Tokens::revokeAccess(const QString &accessToken)
{
    if (auto it = m_access.find(accessToken); it != m_access.end())
        it->revoked = true;
}

void Tokens::revokeRefresh(const QString &refreshToken)
{
    if (auto it = m_refresh.find(refreshToken); it != m_refresh.end())
        it->revoked = true;
}

void Tokens::revokeUser(const QString &userId)
{
    for (Access &access : m_access)
        if (access.userId == userId)
            access.revoked = true;
    for (Refresh &refresh : m_refresh)
        if (refresh.userId == userId)
            refresh.revoked = true;
}

void Tokens::expireAllAccess()
{
    // Refresh tokens are left alone, so clients can still obtain a new pair through rotate().
    for (Access &access : m_access)
        access.revoked = true;
}

void Tokens::setAccessLifetime(int requests)
{
    m_lifetime = std::max(0, requests);
    // Resetting the counts gives used-up tokens a fresh allowance, while revoked ones stay
    // revoked.
    for (Access &access : m_access)
        access.uses = 0;
}

QStringList Tokens::validAccessTokens(const QString &userId) const
{
    // Listing does not count as a use, and the hash gives no fixed order.
    QStringList result;
    for (auto it = m_access.begin(); it != m_access.end(); ++it)
        if (it->userId == userId && usable(*it))
            result.append(it.key());
    return result;
}

QStringList Tokens::validRefreshTokens(const QString &userId) const
{
    QStringList result;
    for (auto it = m_refresh.begin(); it != m_refresh.end(); ++it)
        if (it->userId == userId && usable(*it))
            result.append(it.key());
    return result;
}
