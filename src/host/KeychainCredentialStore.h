#pragma once

#include "service/CredentialStore.h"

#include <QString>

// The refresh token in the operating system's credential store (Secret
// Service or KWallet on Linux, Credential Manager on Windows, Keychain on
// macOS) through QtKeychain: one entry, service = the application identifier,
// key "refresh-token". Every command opens the entry anew; failures are host
// failures with the German texts the interface shows.
class KeychainCredentialStore final : public CredentialStore
{
public:
    // `service` defaults to the application identifier; tests pass their own
    // so they never touch the application's real entry.
    explicit KeychainCredentialStore(QString service = QStringLiteral(TESSIVO_APP_ID));

    QCoro::Task<Result<void>> storeRefreshToken(QString token) override;
    QCoro::Task<Result<std::optional<QString>>> loadRefreshToken() override;
    QCoro::Task<Result<void>> clearRefreshToken() override;

    static constexpr int MinimumTokenBytes = 32;
    static constexpr int MaximumTokenBytes = 2048;

private:
    QString m_service;
};
