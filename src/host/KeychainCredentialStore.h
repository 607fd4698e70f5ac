#pragma once

#include "service/CredentialStore.h"

#include <QString>

// The refresh token in the operating system's credential store (Secret
// Service or KWallet on Linux, Credential Manager on Windows, Keychain on
// macOS) through QtKeychain: one entry, service = the application identifier,
// key "refresh-token" for the user's own settings, and a key of its own for
// each other settings file (a console started with one keeps its session
// apart). Every command opens the entry anew; failures are host failures with
// the German texts the interface shows.
class KeychainCredentialStore final : public CredentialStore
{
public:
    // `service` defaults to the application identifier; tests pass their own
    // so they never touch the application's real entry.
    explicit KeychainCredentialStore(QString service = QStringLiteral(TESSIVO_APP_ID),
                                     QString key = DefaultKey());

    // The entry's key for a console with this settings file ("" for the
    // user's own settings): the default key, or one derived from the file's
    // canonical path, so that every settings file has an entry of its own.
    static QString keyForSettingsFile(const QString &settingsPath);
    static QString DefaultKey() { return QStringLiteral("refresh-token"); }

    QCoro::Task<Result<void>> storeRefreshToken(QString token) override;
    QCoro::Task<Result<std::optional<QString>>> loadRefreshToken() override;
    QCoro::Task<Result<void>> clearRefreshToken() override;
    QCoro::Task<Result<void>> checkAvailable() override;

    static constexpr int MinimumTokenBytes = 32;
    static constexpr int MaximumTokenBytes = 2048;

private:
    QString m_service;
    QString m_key;
};
