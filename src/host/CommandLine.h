#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

// What the command line (and the environment) asks of the host.
struct HostOptions {
    // The start address as given ("" for none; "--demo" for the demo), and
    // the address it names.
    QString startLink;
    QUrl startAddress;
    // Where the local settings live: "--settings-file PATH" or the variable
    // TESSIVO_SETTINGS_FILE (an ini file); empty means the user's settings.
    QString settingsFile;

    // The options of a command line that is known to be valid.
    static HostOptions fromArguments(const QStringList &arguments);
};

// The console's command line: its own options, at most one start address,
// and Qt's start options (-platform, -display, ...), which Qt itself reads.
// Read before the application object exists, so that --help and --version
// work without a display and never reach a running console.
struct CommandLine {
    enum class Request { Start, Help, Version, Invalid };

    // Exit status of a command line that cannot be read.
    static constexpr int UsageError = 2;

    Request request = Request::Start;
    HostOptions options;
    // Why the command line was refused (Invalid), in German.
    QString error;

    // `arguments` as the process got them, the program first.
    static CommandLine parse(const QStringList &arguments);

    static QString helpText();
    static QString versionText();
    // The error and where to find the options, for standard error.
    QString errorText() const;
};
