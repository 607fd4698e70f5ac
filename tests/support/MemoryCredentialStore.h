#pragma once

#include "service/CredentialStore.h"

#include <optional>

// The credential commands over a value in memory, for tests that need a
// working token store but do not test the operating system's one.
class MemoryCredentialStore : public CredentialStore
{
public:
    std::optional<QString> token;

    QCoro::Task<Result<void>> storeRefreshToken(QString value) override
    {
        token = value;
        co_return Result<void>();
    }
    // Returns a copy: QCoro 0.8 moves from an lvalue of another type than the
    // task's, so `co_return token;` would empty the member.
    QCoro::Task<Result<std::optional<QString>>> loadRefreshToken() override
    {
        co_return std::optional<QString>(token);
    }
    QCoro::Task<Result<void>> clearRefreshToken() override
    {
        token.reset();
        co_return Result<void>();
    }
};
