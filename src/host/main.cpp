#include "host/HostApplication.h"

#include <QApplication>
#include <QQmlExtensionPlugin>

#include <cstdlib>

// The views are linked in statically.
#include "ViewPlugins.h"

int main(int argc, char **argv)
{
    // From here until the window stands, Qt's fatal start-up messages become
    // our start-up failure report.
    StartupFailure::Guard guard;

    HostApplication::setIdentity();
    // Widgets only for the native save dialog; the window itself is Qt Quick.
    QApplication app(argc, argv);
    HostApplication::applyLook();

    HostApplication host(HostOptions::fromArguments(QCoreApplication::arguments()));
    if (const Result<void> started = host.start(); !started.ok()) {
        StartupFailure::report(started.failure().message);
        return EXIT_FAILURE;
    }
    guard.release();
    return app.exec();
}
