#pragma once

// The console as the host builds it (same start-up as the executable, a
// settings file naming the reference service, real transport and Secret
// Service), with a driver for its window: the common ground of the
// end-to-end tests. Header-only; needs the host, Qt Quick and Qt Test.

#include "ReferenceService.h"
#include "WindowDriver.h"
#include "app/core/RootController.h"
#include "app/core/Session.h"
#include "app/core/Toasts.h"
#include "app/core/WorkspaceStore.h"
#include "host/HostApplication.h"
#include "service/LocalSettings.h"

#include <QApplication>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

class LiveConsole : public QObject
{
public:
    static constexpr int LoadTimeoutMs = 30000;

    // Starts the reference service with these arguments; ready() tells
    // whether it and the window came up.
    explicit LiveConsole(const QStringList &serviceArguments = {})
        : service(std::make_unique<ReferenceService>(serviceArguments))
    {
        if (!service->isReady() || !m_dir.isValid())
            return;
        settingsPath = m_dir.filePath(QStringLiteral("settings.ini"));
        {
            QSettings settings(settingsPath, QSettings::IniFormat);
            settings.setValue(LocalSettings::BackendUrlKey, service->baseUrl());
        }
        start();
    }

    ~LiveConsole() override
    {
        // The window and the session go before the service they talk to.
        driver.reset();
        host.reset();
        service.reset();
    }

    bool ready() const { return service->isReady() && host && driver; }
    QString startError() const { return service->isReady() ? m_startError : service->errorString(); }

    RootController *controller() const { return host->controller(); }
    QQuickItem *item(const QString &name) const { return driver->find(name); }
    bool shown(const QString &name) const { return WindowDriver::shown(item(name)); }

    // Signs in through the form and waits for the shell.
    bool signIn(const QString &email, const QString &password, int loadTimeoutMs = LoadTimeoutMs)
    {
        if (!QTest::qWaitFor([this] { return shown(QStringLiteral("submitButton")); }, 10000))
            return false;
        driver->type(item(QStringLiteral("emailFieldInput")), email);
        driver->type(item(QStringLiteral("passwordFieldInput")), password);
        driver->click(item(QStringLiteral("submitButton")));
        return QTest::qWaitFor([this] { return shown(QStringLiteral("appShell")); }, loadTimeoutMs);
    }

    // Ends the console and starts it anew, as a user closing and opening it.
    void restart()
    {
        driver.reset();
        host.reset();
        toasts.clear();
        errorToasts.clear();
        start();
    }

    std::unique_ptr<ReferenceService> service;
    QString settingsPath;
    std::unique_ptr<HostApplication> host;
    std::unique_ptr<WindowDriver> driver;
    // Every confirmation and error toast the shell was given, however briefly
    // it stood.
    QStringList toasts;
    QStringList errorToasts;

private:
    void start()
    {
        const HostOptions options = HostOptions::fromArguments(
            {QStringLiteral("tessivo-control"), QStringLiteral("--settings-file"), settingsPath});
        host = std::make_unique<HostApplication>(options);
        const Result<void> started = host->start();
        if (!started.ok()) {
            m_startError = started.failure().message;
            host.reset();
            return;
        }
        driver = std::make_unique<WindowDriver>(host->window());
        if (!driver->bringUp()) {
            m_startError = QStringLiteral("the window did not come up");
            driver.reset();
            return;
        }
        // Toasts stay while the checks look at them.
        Toasts *shelf = controller()->toasts();
        shelf->setDuration(60000);
        connect(shelf, &Toasts::messageChanged, this, [this, shelf] {
            if (!shelf->message().isEmpty())
                toasts.append(shelf->message());
        });
        connect(shelf, &Toasts::errorChanged, this, [this, shelf] {
            if (!shelf->error().isEmpty())
                errorToasts.append(shelf->error());
        });
    }

    QTemporaryDir m_dir;
    QString m_startError;
};

// The executable's start-up order for an end-to-end test: identity,
// application, look. Without the test session's display the test skips; the
// application still needs a platform to start.
#define LIVE_CONSOLE_TEST_MAIN(TestClass) \
    int main(int argc, char **argv) \
    { \
        HostApplication::setIdentity(); \
        if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) \
            qputenv("QT_QPA_PLATFORM", "offscreen"); \
        QApplication app(argc, argv); \
        TestClass test; \
        return QTest::qExec(&test, argc, argv); \
    }
