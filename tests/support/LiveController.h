#pragma once

// A root controller over the real transport, talking to the reference service
// over loopback; the other host services are fakes that record. Header-only:
// include it from integration tests that link tessivo_host.

#include "AwaitTask.h"
#include "ControllerParts.h"
#include "Fakes.h"
#include "MemoryCredentialStore.h"
#include "host/NetworkHttpTransport.h"
#include "platform/ReportExport.h"
#include "service/LocalSettings.h"
#include "service/TokenStore.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSettings>
#include <QTemporaryDir>
#include <memory>

struct LiveController {
    QTemporaryDir dir;
    QSettings ini;
    LocalSettings settings{ini};
    NetworkHttpTransport transport;
    MemoryCredentialStore credentials;
    TokenStore tokens;
    Fakes::Notifications notifier;
    std::shared_ptr<Fakes::Files> saver = std::make_shared<Fakes::Files>();
    ReportExport exporter{saver};
    std::unique_ptr<RootController> controller;

    // `store` stands in for the memory store (the real credential store, say);
    // `settingsFile` for a settings file of the controller's own (a console
    // opened again over the file an earlier one used).
    LiveController(const QString &server, const QUrl &start = Session::defaultStartAddress(),
                   int transferTimeoutMs = NetworkHttpTransport::DefaultTransferTimeoutMs,
                   CredentialStore *store = nullptr, const QString &settingsFile = {})
        : ini(settingsFile.isEmpty() ? dir.filePath(QStringLiteral("settings.ini")) : settingsFile,
              QSettings::IniFormat),
          transport(transferTimeoutMs), tokens(store ? *store : credentials)
    {
        settings.saveServerAddress(server);
        controller = std::make_unique<RootController>(AppServices{transport, tokens, settings, notifier, exporter},
                                                      start);
    }
    RootController &c() { return *controller; }
    const Workspace &ws() { return *controller->workspace()->current(); }
    Result<void> signIn(const char *email, const char *password)
    {
        return awaitTask(c().session()->login(QString::fromLatin1(email), QString::fromLatin1(password)));
    }
};

// The first record of the list whose member `key` holds `value` (empty if none).
inline QJsonObject firstWhere(const QJsonArray &list, const char *key, const QString &value)
{
    for (const QJsonValue &entry : list)
        if (entry.toObject().value(QLatin1String(key)).toString() == value)
            return entry.toObject();
    return {};
}

// Awaits an operation and keeps only whether it succeeded.
template<typename T>
Result<void> done(QCoro::Task<Result<T>> task)
{
    const Result<T> result = awaitTask(std::move(task));
    return result.ok() ? Result<void>() : Result<void>(result.failure());
}
