/*
 * Sends each account request through a client created for that one call. makeClient reads the
 * server address when a method is called, and throughClient then either returns the creation
 * failure or runs the request on the new client. The request methods are not coroutines
 * themselves: they hand back throughClient's task, so a changed address takes effect with the next
 * call.
 */
#include "app/core/AccountRequests.h"

#include "service/ApiClient.h"
#include "service/LocalSettings.h"

namespace {

// One request through a client made for it. Nothing of AccountRequests is
// read after the await: the client made first carries the request to its end.
template<typename T, typename Call>
QCoro::Task<Result<T>> throughClient(Result<std::shared_ptr<ApiClient>> made, Call call)
{
    if (!made)
        co_return made.failure();
    // This copy sits in the coroutine frame and keeps the client alive across the await, since
    // `call` gets only a reference.
    const std::shared_ptr<ApiClient> client = made.value();
    QCoro::Task<Result<T>> request = call(*client);
    co_return co_await std::move(request);
}

} // namespace

Result<std::shared_ptr<ApiClient>> AccountRequests::makeClient() const
{
    return ApiClient::create(m_services.settings.serverAddress(), m_services.transport, m_services.tokens);
}

QCoro::Task<Result<QJsonObject>> AccountRequests::registerAccount(QString email, QString password,
                                                                  QString displayName)
{
    // The strings are captured by value: throughClient's frame holds the lambda until the answer
    // is there, while these parameters are gone once the function returns.
    return throughClient<QJsonObject>(makeClient(), [email, password, displayName](ApiClient &client) {
        return client.registerAccount(email, password, displayName);
    });
}

QCoro::Task<Result<void>> AccountRequests::forgotPassword(QString email)
{
    return throughClient<void>(makeClient(),
                               [email](ApiClient &client) { return client.requestPasswordReset(email); });
}

QCoro::Task<Result<void>> AccountRequests::resetPassword(QString token, QString newPassword)
{
    return throughClient<void>(makeClient(), [token, newPassword](ApiClient &client) {
        return client.resetPassword(token, newPassword);
    });
}

QCoro::Task<Result<QJsonObject>> AccountRequests::verifyEmail(QString token)
{
    return throughClient<QJsonObject>(makeClient(),
                                      [token](ApiClient &client) { return client.verifyEmail(token); });
}

QCoro::Task<Result<void>> AccountRequests::resendVerification(QString email)
{
    return throughClient<void>(makeClient(),
                               [email](ApiClient &client) { return client.resendEmailVerification(email); });
}
