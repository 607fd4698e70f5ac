#include "app/core/AccountRequests.h"

#include "service/ApiClient.h"
#include "service/LocalSettings.h"

// Nothing of this object is read after an await: the client made first
// carries the request to its end.

Result<std::shared_ptr<ApiClient>> AccountRequests::makeClient() const
{
    return ApiClient::create(m_services.settings.serverAddress(), m_services.transport, m_services.tokens);
}

QCoro::Task<Result<QJsonObject>> AccountRequests::registerAccount(QString email, QString password,
                                                                  QString displayName)
{
    const Result<std::shared_ptr<ApiClient>> made = makeClient();
    if (!made)
        co_return made.failure();
    co_return co_await made.value()->registerAccount(email, password, displayName);
}

QCoro::Task<Result<void>> AccountRequests::forgotPassword(QString email)
{
    const Result<std::shared_ptr<ApiClient>> made = makeClient();
    if (!made)
        co_return made.failure();
    co_return co_await made.value()->requestPasswordReset(email);
}

QCoro::Task<Result<void>> AccountRequests::resetPassword(QString token, QString newPassword)
{
    const Result<std::shared_ptr<ApiClient>> made = makeClient();
    if (!made)
        co_return made.failure();
    co_return co_await made.value()->resetPassword(token, newPassword);
}

QCoro::Task<Result<QJsonObject>> AccountRequests::verifyEmail(QString token)
{
    const Result<std::shared_ptr<ApiClient>> made = makeClient();
    if (!made)
        co_return made.failure();
    co_return co_await made.value()->verifyEmail(token);
}

QCoro::Task<Result<void>> AccountRequests::resendVerification(QString email)
{
    const Result<std::shared_ptr<ApiClient>> made = makeClient();
    if (!made)
        co_return made.failure();
    co_return co_await made.value()->resendEmailVerification(email);
}
