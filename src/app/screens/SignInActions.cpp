#include "app/screens/SignInActions.h"

#include "app/core/Session.h"

#include <QPointer>

namespace {

// The verification answer is not read by the screen.
QCoro::Task<Result<void>> verifyThrough(QPointer<Session> session, QString token)
{
    if (!session)
        co_return Failure{};
    auto pending = session->accounts().verifyEmail(std::move(token));
    auto result = co_await pending;
    if (!result.ok())
        co_return result.failure();
    co_return Result<void>{};
}

} // namespace

SignInActions SignInActions::of(Session *session)
{
    const QPointer<Session> c(session);
    SignInActions actions;
    // Plain lambdas that hand over to the session's coroutines: the
    // arguments travel by value into the coroutine frames, so nothing here
    // has to outlive the call.
    actions.login = [c](QString email, QString password, QString code) {
        return c->login(std::move(email), std::move(password), std::move(code));
    };
    actions.registerAccount = [c](QString email, QString password, QString name) {
        return c->accounts().registerAccount(std::move(email), std::move(password), std::move(name));
    };
    actions.forgotPassword = [c](QString email) { return c->accounts().forgotPassword(std::move(email)); };
    actions.resetPassword = [c](QString token, QString password) {
        return c->accounts().resetPassword(std::move(token), std::move(password));
    };
    actions.verifyEmail = [c](QString token) { return verifyThrough(c, std::move(token)); };
    actions.resendVerification
        = [c](QString email) { return c->accounts().resendVerification(std::move(email)); };
    actions.demo = [c] {
        if (c)
            c->openDemo();
    };
    actions.linkUsed = [c] {
        if (c)
            c->forgetStartLink();
    };
    return actions;
}
