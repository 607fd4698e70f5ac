#pragma once

#include "host/CommandLine.h"
#include "service/Result.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <memory>

class QQmlEngine;
class QQmlApplicationEngine;
class QQuickItem;
class QQuickWindow;
class RootController;
class StartupWarmUp;
class WindowPlacement;

// The native host: the application's identity, the host services behind
// their interfaces, the root controller, and the QML engine that shows the
// one window. The engine gets no network access, and QML sees only the
// controller, its view models and the theme.
class HostApplication
{
public:
    explicit HostApplication(HostOptions options);
    ~HostApplication();

    HostApplication(const HostApplication &) = delete;
    HostApplication &operator=(const HostApplication &) = delete;

    // Builds the services and the controller and opens the window. Fails with
    // a description when the interface cannot be loaded. `warmUp`, when
    // given, sets up the graphics while the first screen is built.
    Result<void> start(StartupWarmUp *warmUp = nullptr);

    RootController *controller() const;
    QQuickWindow *window() const;

    // --- shared with the view tests ---------------------------------------
    // Name, version and identifier of the application (before or after the
    // application object exists).
    static void setIdentity();
    // Font, text rendering and control style of the views.
    static void applyLook();
    // No network for QML, the compiled-in module on the import path.
    static void prepareEngine(QQmlEngine &engine);
    // The main document of the compiled-in views.
    static QUrl mainDocument();

private:
    struct Services;

    HostOptions m_options;
    std::unique_ptr<Services> m_services;
    std::unique_ptr<RootController> m_controller;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    std::unique_ptr<WindowPlacement> m_placement;
    // The first screen, made before the window, while its loader shows it.
    QPointer<QQuickItem> m_firstScreen;
};

// Start-up failures: "Tessivo Control konnte nicht gestartet werden" and the
// description on standard error.
namespace StartupFailure {
void report(const QString &description);

// While alive, a fatal message (no display, no usable platform plugin) is
// reported as a start-up failure and ends the process with a failure status
// instead of aborting.
class Guard
{
public:
    Guard();
    ~Guard();
    Guard(const Guard &) = delete;
    Guard &operator=(const Guard &) = delete;
    void release();

private:
    bool m_active = true;
};
} // namespace StartupFailure
