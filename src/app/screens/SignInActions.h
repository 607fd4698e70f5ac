#pragma once

#include "service/Result.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QString>
#include <functional>

class Session;

// The callbacks the sign-in screen hands its requests to. Each runs
// asynchronously and may fail; the screen only shows the outcome.
struct SignInActions {
    // e-mail, password, second-factor code ("" sends none)
    std::function<QCoro::Task<Result<void>>(QString, QString, QString)> login;
    // e-mail, password, display name -> the new User
    std::function<QCoro::Task<Result<QJsonObject>>(QString, QString, QString)> registerAccount;
    std::function<QCoro::Task<Result<void>>(QString)> forgotPassword; // e-mail
    std::function<QCoro::Task<Result<void>>(QString, QString)> resetPassword; // token, new password
    std::function<QCoro::Task<Result<void>>(QString)> verifyEmail; // token
    std::function<QCoro::Task<Result<void>>(QString)> resendVerification; // e-mail
    std::function<void()> demo;
    // A verification link has been used (the start address forgets it).
    std::function<void()> linkUsed;

    // The session's actions.
    static SignInActions of(Session *session);
};
