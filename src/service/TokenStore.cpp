#include "service/TokenStore.h"

QCoro::Task<Result<void>> TokenStore::save(QString token)
{
    co_return co_await m_credentials.storeRefreshToken(std::move(token));
}

QCoro::Task<Result<std::optional<QString>>> TokenStore::load()
{
    auto loaded = co_await m_credentials.loadRefreshToken();
    if (!loaded.ok())
        co_return loaded.failure();
    // An empty entry cannot authenticate anything; treat it as no token so
    // that no refresh or sign-out request goes out with an empty value.
    if (loaded.value().has_value() && loaded.value()->isEmpty())
        co_return std::optional<QString>();
    co_return loaded.value();
}

QCoro::Task<Result<void>> TokenStore::clear()
{
    co_return co_await m_credentials.clearRefreshToken();
}
