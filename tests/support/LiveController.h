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

#include <QSettings>
#include <QTemporaryDir>
#include <memory>

struct LiveController {
    QTemporaryDir dir;
    QSettings ini{dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat};
    LocalSettings settings{ini};
    NetworkHttpTransport transport;
    MemoryCredentialStore credentials;
    TokenStore tokens;
    Fakes::Notifications notifier;
    std::shared_ptr<Fakes::Files> saver = std::make_shared<Fakes::Files>();
    ReportExport exporter{saver};
    std::unique_ptr<RootController> controller;

    // `store` stands in for the memory store (the real credential store, say).
    LiveController(const QString &server, const QUrl &start = Session::defaultStartAddress(),
                   int transferTimeoutMs = NetworkHttpTransport::DefaultTransferTimeoutMs,
                   CredentialStore *store = nullptr)
        : transport(transferTimeoutMs), tokens(store ? *store : credentials)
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
