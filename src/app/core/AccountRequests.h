#pragma once

#include "app/core/AppServices.h"
#include "service/Result.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QString>
#include <memory>

class ApiClient;

// The account requests of someone not signed in: registration, the password
// reset and the e-mail verification. Each goes to the server the settings
// name now, on a short-lived client of its own, and leaves no session behind.
class AccountRequests
{
public:
    explicit AccountRequests(AppServices services) : m_services(services) { }

    // A new short-lived client from the stored server address.
    Result<std::shared_ptr<ApiClient>> makeClient() const;

    QCoro::Task<Result<QJsonObject>> registerAccount(QString email, QString password, QString displayName);
    QCoro::Task<Result<void>> forgotPassword(QString email);
    QCoro::Task<Result<void>> resetPassword(QString token, QString newPassword);
    QCoro::Task<Result<QJsonObject>> verifyEmail(QString token);
    QCoro::Task<Result<void>> resendVerification(QString email);

private:
    AppServices m_services;
};
