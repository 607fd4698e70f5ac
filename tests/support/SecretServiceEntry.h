#pragma once

// The console's entry in the Secret Service as the live end-to-end tests
// see it. Needs TESSIVO_APP_ID (the host's build definition), the host
// library and secret-tool.

#include "host/KeychainCredentialStore.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <optional>

namespace {

const QString AppId = QStringLiteral(TESSIVO_APP_ID);

// The console's entry in the Secret Service, read with secret-tool (outside
// the console's own keychain code). QtKeychain files it under the attributes
// "server" (the service name) and "user" (the key); a console started with a
// settings file has a key of its own for it.
struct SecretServiceEntry {
    static QString userFor(const QString &settingsPath)
    {
        return KeychainCredentialStore::keyForSettingsFile(settingsPath);
    }

    // The stored secret; nullopt when there is no entry.
    static std::optional<QString> lookup(const QString &settingsPath)
    {
        QProcess tool;
        tool.start(QStringLiteral("secret-tool"),
                   {QStringLiteral("lookup"), QStringLiteral("server"), AppId, QStringLiteral("user"),
                    userFor(settingsPath)});
        if (!tool.waitForFinished(15000) || tool.exitCode() != 0)
            return std::nullopt;
        return QString::fromUtf8(tool.readAllStandardOutput());
    }

    // The refresh token in the entry, and the server it is kept for.
    static std::optional<QString> token(const QString &settingsPath)
    {
        const std::optional<QString> secret = lookup(settingsPath);
        if (!secret)
            return std::nullopt;
        return QJsonDocument::fromJson(secret->toUtf8())
            .object()
            .value(QStringLiteral("refresh_token"))
            .toString();
    }
    static QString server(const QString &settingsPath)
    {
        const std::optional<QString> secret = lookup(settingsPath);
        return secret
            ? QJsonDocument::fromJson(secret->toUtf8()).object().value(QStringLiteral("server")).toString()
            : QString();
    }

    // Writes an entry as an earlier run (or version) left it.
    static bool store(const QString &settingsPath, const QString &secret)
    {
        QProcess tool;
        tool.start(QStringLiteral("secret-tool"),
                   {QStringLiteral("store"), QStringLiteral("--label"),
                    QStringLiteral("Tessivo Control (Test)"), QStringLiteral("server"), AppId,
                    QStringLiteral("user"), userFor(settingsPath)});
        if (!tool.waitForStarted(15000))
            return false;
        tool.write(secret.toUtf8());
        tool.closeWriteChannel();
        return tool.waitForFinished(15000) && tool.exitStatus() == QProcess::NormalExit
            && tool.exitCode() == 0;
    }

    // How many entries carry the console's attributes (-1 when the search fails).
    static int count(const QString &settingsPath)
    {
        QProcess tool;
        tool.start(QStringLiteral("secret-tool"),
                   {QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("server"), AppId,
                    QStringLiteral("user"), userFor(settingsPath)});
        if (!tool.waitForFinished(15000) || tool.exitStatus() != QProcess::NormalExit)
            return -1;
        // One "[/org/freedesktop/secrets/...]" header per item, on either channel.
        const QString all
            = QString::fromUtf8(tool.readAllStandardOutput() + '\n' + tool.readAllStandardError());
        int items = 0;
        for (const QString &line : all.split(QLatin1Char('\n')))
            items += line.startsWith(QLatin1String("[/"));
        return items;
    }
};

// Why a live window test cannot run here, or "" when it can.
inline QString liveWindowSkipReason()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return QStringLiteral(
            "needs the test session's X display and Secret Service (scripts/with-test-session)");
    if (QStandardPaths::findExecutable(QStringLiteral("secret-tool")).isEmpty())
        return QStringLiteral("secret-tool is missing");
    return {};
}

} // namespace
