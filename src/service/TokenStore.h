#pragma once

#include "service/CredentialStore.h"
#include "service/Result.h"

#include <QCoroTask>
#include <QString>
#include <optional>

// Keeps the refresh token of the signed-in session in the host's credential
// store. The only user is the API client; a failing credential command is
// passed on unchanged (a failed save fails the sign-in).
class TokenStore
{
public:
    explicit TokenStore(CredentialStore &credentials) : m_credentials(credentials) {}

    QCoro::Task<Result<void>> save(QString token);
    // The stored token, or nullopt when nothing (or only an empty text) is stored.
    QCoro::Task<Result<std::optional<QString>>> load();
    QCoro::Task<Result<void>> clear();

private:
    CredentialStore &m_credentials;
};
