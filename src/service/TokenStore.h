#pragma once

#include "service/CredentialStore.h"
#include "service/Result.h"

#include <QCoroTask>
#include <QString>
#include <optional>

// What the credential entry holds: a refresh token and the normalised
// address of the server that issued it. `server` is empty for a bare token
// left by an earlier version, which belongs to no known server.
struct StoredToken {
    QString server;
    QString refreshToken;
};

// Keeps the refresh token of the signed-in session in the host's credential
// store, bound to the server that issued it, so that a token only ever goes
// back to its issuer. The API client saves and spends it; the session reads
// the entry to decide whether a stored session may be resumed. A failing
// credential command is passed on unchanged (a failed save fails the sign-in).
class TokenStore
{
public:
    explicit TokenStore(CredentialStore &credentials) : m_credentials(credentials) { }

    // The secret as the credential entry keeps it (a small JSON object), and
    // back. A secret that is not that object reads as a bare token.
    static QString encode(const StoredToken &stored);
    static StoredToken decode(const QString &secret);

    // Whether the credential store can keep a token now; asked before
    // anything is sent that would make the service issue one.
    QCoro::Task<Result<void>> checkAvailable();
    QCoro::Task<Result<void>> save(QString server, QString token);
    // The entry as stored, or nullopt when nothing (or only an empty text) is stored.
    QCoro::Task<Result<std::optional<StoredToken>>> entry();
    // The stored token when `server` issued it; nullopt otherwise.
    QCoro::Task<Result<std::optional<QString>>> load(QString server);
    QCoro::Task<Result<void>> clear();
    // Clears the entry only while it still holds this token of this server.
    QCoro::Task<Result<void>> clearIfHeld(QString server, QString token);

private:
    CredentialStore &m_credentials;
};
