/*
 * Packs the server and its refresh token into one secret, so that the two are stored and replaced
 * together. Reading goes through entry, which unpacks the secret and reports an empty token as
 * none; load and clearIfHeld then compare the server before acting. Failures of the credential
 * store are returned to the caller.
 */
#include "service/TokenStore.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QLatin1StringView ServerKey{"server"};
const QLatin1StringView TokenKey{"refresh_token"};

} // namespace

QString TokenStore::encode(const StoredToken &stored)
{
    const QJsonObject object{{ServerKey, stored.server}, {TokenKey, stored.refreshToken}};
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

StoredToken TokenStore::decode(const QString &secret)
{
    // Text that is no JSON object gives an empty object here, so both lookups miss and the whole
    // secret is taken as the token.
    const QJsonObject object = QJsonDocument::fromJson(secret.toUtf8()).object();
    const QJsonValue server = object.value(ServerKey);
    const QJsonValue token = object.value(TokenKey);
    if (server.isString() && token.isString())
        return {server.toString(), token.toString()};
    return {QString(), secret};
}

QCoro::Task<Result<void>> TokenStore::checkAvailable() { co_return co_await m_credentials.checkAvailable(); }

QCoro::Task<Result<void>> TokenStore::save(QString server, QString token)
{
    const QString secret = encode({std::move(server), std::move(token)});
    co_return co_await m_credentials.storeRefreshToken(secret);
}

QCoro::Task<Result<std::optional<StoredToken>>> TokenStore::entry()
{
    auto loaded = co_await m_credentials.loadRefreshToken();
    if (!loaded.ok())
        co_return loaded.failure();
    // Success without a value means that nothing is stored, which callers must keep apart from a
    // failure.
    if (!loaded.value().has_value())
        co_return std::optional<StoredToken>();
    StoredToken stored = decode(*loaded.value());
    // An empty token cannot authenticate anything; treat it as none so that
    // no refresh or sign-out request goes out with an empty value.
    if (stored.refreshToken.isEmpty())
        co_return std::optional<StoredToken>();
    co_return std::optional<StoredToken>(std::move(stored));
}

// An empty server is refused explicitly: a bare token is decoded with an empty server and would
// otherwise match it.
QCoro::Task<Result<std::optional<QString>>> TokenStore::load(QString server)
{
    const Result<std::optional<StoredToken>> stored = co_await entry();
    if (!stored.ok())
        co_return stored.failure();
    // A token of another server, or of none named, is never handed out here.
    if (!stored.value() || server.isEmpty() || stored.value()->server != server)
        co_return std::optional<QString>();
    co_return std::optional<QString>(stored.value()->refreshToken);
}

QCoro::Task<Result<void>> TokenStore::clear() { co_return co_await m_credentials.clearRefreshToken(); }

// The texts are taken by value because they are compared after a suspension, when a caller's
// reference might be gone.
QCoro::Task<Result<void>> TokenStore::clearIfHeld(QString server, QString token)
{
    const Result<std::optional<StoredToken>> stored = co_await entry();
    if (!stored.ok())
        co_return stored.failure();
    // A mismatch counts as success: if token A was meanwhile replaced by B, a late call with A
    // leaves B in place.
    if (!stored.value() || stored.value()->server != server || stored.value()->refreshToken != token)
        co_return Result<void>();
    co_return co_await clear();
}
