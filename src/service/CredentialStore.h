#pragma once

#include "service/Result.h"

#include <QCoroTask>
#include <QString>
#include <optional>

// The host's credential commands (store_refresh_token, load_refresh_token,
// clear_refresh_token) over one entry. The secret is opaque here (the token
// store decides its form). A failure is Failure::Kind::Host with the host's
// German text.
class CredentialStore
{
public:
    virtual ~CredentialStore() = default;
    virtual QCoro::Task<Result<void>> storeRefreshToken(QString token) = 0;
    virtual QCoro::Task<Result<std::optional<QString>>> loadRefreshToken() = 0;
    virtual QCoro::Task<Result<void>> clearRefreshToken() = 0;
    // Whether the store can be opened now, without touching the entry. Stores
    // that are always there need not say.
    virtual QCoro::Task<Result<void>> checkAvailable() { co_return Result<void>(); }
};
