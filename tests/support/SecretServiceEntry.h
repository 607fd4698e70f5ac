#pragma once

// The console's entry in the Secret Service as the live end-to-end tests
// see it. Needs TESSIVO_APP_ID (the host's build definition) and secret-tool.

#include <QProcess>
#include <QString>
#include <QStandardPaths>
#include <optional>

namespace {

const QString AppId = QStringLiteral(TESSIVO_APP_ID);
const QString EntryUser = QStringLiteral("refresh-token");

// The console's entry in the Secret Service, read with secret-tool (outside
// the console's own keychain code). QtKeychain files it under the attributes
// "server" (the service name) and "user" (the key).
struct SecretServiceEntry {
    // The stored secret; nullopt when there is no entry.
    static std::optional<QString> lookup()
    {
        QProcess tool;
        tool.start(QStringLiteral("secret-tool"),
                   {QStringLiteral("lookup"), QStringLiteral("server"), AppId, QStringLiteral("user"), EntryUser});
        if (!tool.waitForFinished(15000) || tool.exitCode() != 0)
            return std::nullopt;
        return QString::fromUtf8(tool.readAllStandardOutput());
    }

    // How many entries carry the console's attributes (-1 when the search fails).
    static int count()
    {
        QProcess tool;
        tool.start(QStringLiteral("secret-tool"), {QStringLiteral("search"), QStringLiteral("--all"),
                                                   QStringLiteral("server"), AppId, QStringLiteral("user"), EntryUser});
        if (!tool.waitForFinished(15000) || tool.exitStatus() != QProcess::NormalExit)
            return -1;
        // One "[/org/freedesktop/secrets/...]" header per item, on either channel.
        const QString all = QString::fromUtf8(tool.readAllStandardOutput() + '\n' + tool.readAllStandardError());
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
        return QStringLiteral("needs the test session's X display and Secret Service (scripts/with-test-session)");
    if (QStandardPaths::findExecutable(QStringLiteral("secret-tool")).isEmpty())
        return QStringLiteral("secret-tool is missing");
    return {};
}

} // namespace
