#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

// Access and refresh tokens. Access tokens may expire after a number of
// authenticated requests; refresh tokens rotate on every refresh.
class Tokens
{
public:
    struct Pair {
        QString accessToken;
        QString refreshToken;
    };

    Pair issue(const QString &userId);
    // The user of a valid access token; counts one use.
    std::optional<QString> authenticate(const QString &accessToken);
    // A new pair for a valid refresh token; the old one stops working unless reuse is allowed.
    std::optional<Pair> rotate(const QString &refreshToken);

    void revokeAccess(const QString &accessToken);
    void revokeRefresh(const QString &refreshToken);
    void revokeUser(const QString &userId);
    void expireAllAccess();
    // Every access token works for this many further requests (0: no limit).
    void setAccessLifetime(int requests);
    int accessLifetime() const { return m_lifetime; }
    void setRefreshReuse(bool allow) { m_allowReuse = allow; }

    QStringList validAccessTokens(const QString &userId) const;
    QStringList validRefreshTokens(const QString &userId) const;

private:
    struct Access {
        QString userId;
        int uses = 0;
        bool revoked = false;
    };
    struct Refresh {
        QString userId;
        bool revoked = false;
        bool rotated = false;
    };
    bool usable(const Access &access) const;
    bool usable(const Refresh &refresh) const;

    QHash<QString, Access> m_access;
    QHash<QString, Refresh> m_refresh;
    int m_lifetime = 0;
    bool m_allowReuse = false;
};

// A random token text (URL-safe) with a readable prefix.
QString randomToken(const char *prefix, int bytes = 24);
