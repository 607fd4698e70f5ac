#pragma once

// A root controller over fake host services, for view tests: the transport
// records every request and answers with a configurable reply on the next
// turn of the event loop; nothing touches the network, a keyring, D-Bus or
// a file dialog. Header-only: include it from tests that link tessivo_app.

#include "ControllerParts.h"
#include "Fakes.h"
#include "MemoryCredentialStore.h"
#include "platform/ReportExport.h"
#include "service/LocalSettings.h"
#include "service/TokenStore.h"

#include <QSettings>
#include <QTemporaryDir>
#include <memory>


struct ControllerFixture {
    QTemporaryDir dir;
    QSettings ini{dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat};
    LocalSettings settings{ini};
    Fakes::Transport transport;
    MemoryCredentialStore credentials;
    TokenStore tokens{credentials};
    Fakes::Notifications notifier{false};
    // The save dialog is cancelled: nothing is written.
    ReportExport reportExport{std::make_shared<Fakes::Files>(std::nullopt)};
    std::unique_ptr<RootController> controller;

    // `start` is the start address's path and query, e.g. "/?demo=1".
    explicit ControllerFixture(const QString &start = QStringLiteral("/"))
    {
        controller = std::make_unique<RootController>(
            AppServices{transport, tokens, settings, notifier, reportExport},
            QUrl(QStringLiteral("tessivo-control:") + start));
    }
};
