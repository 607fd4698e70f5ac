#pragma once

#include "service/CredentialStore.h"
#include "service/TokenStore.h"

#include <optional>

// The credential commands over a value in memory, for tests that need a
// working token store but do not test the operating system's one. Each
// command can be made to fail, and the writes are counted.
class MemoryCredentialStore : public CredentialStore
{
public:
    // The secret as the token store wrote it.
    std::optional<QString> token;
    std::optional<Failure> storeFails, loadFails, clearFails;
    int stores = 0;
    int clears = 0;

    // The refresh token inside the secret.
    std::optional<QString> refreshToken() const
    {
        return token ? std::optional<QString>(TokenStore::decode(*token).refreshToken) : std::nullopt;
    }
    // The server the secret was stored for ("" when none is stored).
    QString server() const { return token ? TokenStore::decode(*token).server : QString(); }
    // Puts a token of that server in place, as an earlier session left it.
    void hold(const QString &server, const QString &refresh)
    {
        token = TokenStore::encode({server, refresh});
    }

    // Failures are copied before co_return: QCoro 0.8 moves from an lvalue
    // of another type than the task's.
    QCoro::Task<Result<void>> storeRefreshToken(QString value) override
    {
        ++stores;
        if (storeFails)
            co_return Failure(*storeFails);
        token = value;
        co_return Result<void>();
    }
    // Returns a copy: QCoro 0.8 moves from an lvalue of another type than the
    // task's, so `co_return token;` would empty the member.
    QCoro::Task<Result<std::optional<QString>>> loadRefreshToken() override
    {
        if (loadFails)
            co_return Failure(*loadFails);
        co_return std::optional<QString>(token);
    }
    QCoro::Task<Result<void>> clearRefreshToken() override
    {
        ++clears;
        if (clearFails)
            co_return Failure(*clearFails);
        token.reset();
        co_return Result<void>();
    }
};
