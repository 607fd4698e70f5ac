#pragma once

// A root controller over the given transport and fake host services: the
// credential store is in memory (or the one passed), notifications and the
// save dialog record what they are asked. Two kinds:
//   ControllerFixture  the fake transport: every request recorded, answered
//                      on a later turn of the event loop (view and unit tests);
//   LiveController     the real transport against the reference service
//                      (LiveController.h, integration tests).
// Header-only: include it from tests that link tessivo_app.

#include "AwaitTask.h"
#include "ControllerParts.h"
#include "Fakes.h"
#include "MemoryCredentialStore.h"
#include "platform/ReportExport.h"
#include "service/LocalSettings.h"
#include "service/TokenStore.h"

#include <QSettings>
#include <QTemporaryDir>
#include <memory>
#include <optional>
#include <utility>

struct FixtureOptions {
    // The start address, e.g. "tessivo-control:/?demo=1".
    QUrl start = QUrl(QStringLiteral("tessivo-control:/"));
    // The server address kept in the settings (none: the built-in default).
    std::optional<QString> server;
    // What the save dialog answers: nullopt cancels, "" picks "/tmp/<name>".
    std::optional<QString> savePath;
    // Reports are offered to a share sheet as well as saved.
    bool share = false;
    // Whether a notification service answers.
    bool notifications = true;
    // A credential store in place of the memory one (the real one, say).
    CredentialStore *store = nullptr;
    // A settings file of the controller's own (one an earlier console used).
    QString settingsFile;
};

template<typename Transport>
struct ControllerFixtureOf {
    QTemporaryDir dir;
    QSettings ini;
    LocalSettings settings{ini};
    Transport transport;
    MemoryCredentialStore credentials;
    TokenStore tokens;
    Fakes::Notifications notifier;
    std::shared_ptr<Fakes::Files> saver;
    std::shared_ptr<Fakes::Shares> shareSheet = std::make_shared<Fakes::Shares>();
    ReportExport reportExport;
    std::unique_ptr<RootController> controller;

    template<typename... TransportArguments>
    explicit ControllerFixtureOf(const FixtureOptions &options, TransportArguments &&...transportArguments)
        : ini(options.settingsFile.isEmpty() ? dir.filePath(QStringLiteral("settings.ini"))
                                             : options.settingsFile,
              QSettings::IniFormat),
          transport(std::forward<TransportArguments>(transportArguments)...),
          tokens(options.store ? *options.store : credentials), notifier(options.notifications),
          saver(std::make_shared<Fakes::Files>(options.savePath)),
          reportExport(saver, options.share ? shareSheet : nullptr)
    {
        if (options.server)
            settings.saveServerAddress(*options.server);
        controller = std::make_unique<RootController>(
            AppServices{transport, tokens, settings, notifier, reportExport}, options.start);
    }

    RootController &c() { return *controller; }
    const Workspace &ws() { return *controller->workspace()->current(); }
    Result<void> signIn(const char *email, const char *password)
    {
        return awaitTask(c().session()->login(QString::fromLatin1(email), QString::fromLatin1(password)));
    }
};

// Over the fake transport; the save dialog is cancelled and no notification
// service answers unless the options say otherwise.
struct ControllerFixture : ControllerFixtureOf<Fakes::Transport> {
    // `start` is the start address's path and query, e.g. "/?demo=1".
    explicit ControllerFixture(const QString &start = QStringLiteral("/"))
        : ControllerFixtureOf(withStart(start))
    {
    }
    explicit ControllerFixture(const FixtureOptions &options) : ControllerFixtureOf(options) { }

private:
    static FixtureOptions withStart(const QString &start)
    {
        FixtureOptions options;
        options.start = QUrl(QStringLiteral("tessivo-control:") + start);
        options.notifications = false;
        return options;
    }
};
