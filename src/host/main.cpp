#include "host/CommandLine.h"
#include "host/HostApplication.h"
#include "host/QtTranslations.h"
#include "host/SingleInstance.h"
#include "host/StartupWarmUp.h"
#include "host/WindowPlacement.h"

#include "app/core/RootController.h"
#include "app/core/Session.h"

#include <QApplication>
#include <QQmlExtensionPlugin>
#include <QQuickWindow>

#include <cstdio>
#include <cstdlib>

// The views are linked in statically.
#include "ViewPlugins.h"

namespace {

void print(FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

} // namespace

int main(int argc, char **argv)
{
    // Before Qt starts: help and version need no display and leave a running
    // console alone.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const CommandLine commandLine = CommandLine::parse(arguments);
    switch (commandLine.request) {
    case CommandLine::Request::Help:
        print(stdout, CommandLine::helpText());
        return EXIT_SUCCESS;
    case CommandLine::Request::Version:
        print(stdout, CommandLine::versionText());
        return EXIT_SUCCESS;
    case CommandLine::Request::Invalid:
        print(stderr, commandLine.errorText());
        return CommandLine::UsageError;
    case CommandLine::Request::Start:
        break;
    }
    const HostOptions &options = commandLine.options;

    // First, so that the second core works while Qt starts.
    StartupWarmUp warmUp;

    // From here until the window stands, Qt's fatal start-up messages become
    // our start-up failure report.
    StartupFailure::Guard guard;

    HostApplication::setIdentity();
    // Widgets only for the native save dialog; the window itself is Qt Quick.
    QApplication app(argc, argv);
    HostApplication::applyLook();
    if (!QtTranslations::installGerman(app))
        qWarning("Tessivo Control: Qt's German translations are missing; its own dialogs speak English");

    // A console already running takes this start's link and comes to the front.
    SingleInstance instance(SingleInstance::serverName(options.settingsFile));
    // The link goes over as it was given; the running console reads it as a
    // first start would.
    switch (instance.claim(options.startLink)) {
    case SingleInstance::Role::HandedOver:
        return EXIT_SUCCESS;
    case SingleInstance::Role::Unanswered:
    case SingleInstance::Role::Refused:
        StartupFailure::report(instance.errorString());
        return EXIT_FAILURE;
    case SingleInstance::Role::Primary:
        break;
    }
    // Only the start that opens a window needs the graphics; the host starts
    // them once its own plugins and threads stand.
    HostApplication host(options);
    if (const Result<void> started = host.start(&warmUp); !started.ok()) {
        StartupFailure::report(started.failure().message);
        return EXIT_FAILURE;
    }
    QObject::connect(&instance, &SingleInstance::activationRequested, &app, [&host](const QString &link) {
        host.controller()->session()->openLink(Session::startAddressOf(link));
        WindowPlacement::bringToFront(host.window());
    });
    if (!instance.isListening())
        qWarning("Tessivo Control: no single-instance socket (%s)", qPrintable(instance.errorString()));
    guard.release();
    return app.exec();
}
