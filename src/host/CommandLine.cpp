/*
 * Turns the program's arguments into a request and start options, and makes the German texts for
 * help, version and errors. parse() registers the console's own options together with Qt's, then
 * returns early with Invalid, Help or Version, or goes on to fill in the options. helpText() reads
 * the same option table as the parser, so an entry added there is both accepted and described.
 * Nothing here prints or ends the program; that is left to the caller.
 */
#include "host/CommandLine.h"

#include "app/core/Session.h"
#include "host/UserSettingsFile.h"

#include <QCommandLineParser>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

constexpr auto ProgramName = "tessivo-control"_L1;
// Where a description starts in the help text.
constexpr qsizetype DescriptionColumn = 26;

// Descriptions are wrapped to what remains beside their column, 80 − 26 = 54 characters.
constexpr qsizetype LineWidth = 80;

struct OwnOption {
    QStringList names;
    QString valueName; // empty: a switch
    QString description;
};

QList<OwnOption> ownOptions()
{
    // Text for the help only; no path is opened here.
    const QString userFile
        = u"~/.config/"_s + QStringLiteral(TESSIVO_APP_ID) + u'/' + UserSettingsFile::FileName;
    return {
        {{u"demo"_s}, {}, u"öffnet die eingebaute Demo-Organisation statt der Anmeldung"_s},
        {{u"settings-file"_s},
         u"DATEI"_s,
         u"hält Serveradresse, gemerkte Organisation und Fensterlage in der INI-Datei DATEI statt in "_s
             + userFile
             + u" (auch über die Variable TESSIVO_SETTINGS_FILE); eine Konsole mit eigener Datei hat eine "
               u"eigene "
               u"Anmeldung"_s},
        {{u"h"_s, u"help"_s}, {}, u"zeigt diese Hilfe und endet"_s},
        {{u"v"_s, u"version"_s}, {}, u"zeigt die Version und endet"_s},
    };
}

// `text` in lines of at most `width` characters, broken between words.
QStringList wrapped(const QString &text, qsizetype width)
{
    QStringList lines;
    QString line;
    for (const QString &word : text.split(u' ', Qt::SkipEmptyParts)) {
        // The 1 is the space between the words. With width 10, "abcd" takes a five-letter word (4
        // + 1 + 5) but not one of six letters. A word longer than the width is not cut and gets a
        // line of its own.
        if (!line.isEmpty() && line.size() + 1 + word.size() > width) {
            lines.append(line);
            line.clear();
        }
        line += (line.isEmpty() ? QString() : u" "_s) + word;
    }
    if (!line.isEmpty())
        lines.append(line);
    return lines;
}

// Qt's start options of the application object, the widgets and the X11
// platform: Qt reads and removes them itself, they only must not count as
// unknown here.
const QStringList QtValueOptions{u"platform"_s,
                                 u"platformpluginpath"_s,
                                 u"platformtheme"_s,
                                 u"plugin"_s,
                                 u"qwindowgeometry"_s,
                                 u"qwindowicon"_s,
                                 u"qwindowtitle"_s,
                                 u"session"_s,
                                 u"display"_s,
                                 u"geometry"_s,
                                 u"title"_s,
                                 u"icon"_s,
                                 u"name"_s,
                                 u"style"_s,
                                 u"stylesheet"_s,
                                 u"qmljsdebugger"_s};
// Kept apart from the list above because these take no value: registered there, a switch would
// swallow the next argument, such as the start address.
const QStringList QtSwitches{u"reverse"_s, u"widgetcount"_s, u"nograb"_s,
                             u"dograb"_s,  u"sync"_s,        u"testability"_s};

QString dashed(const QString &name) { return (name.size() == 1 ? u"-"_s : u"--"_s) + name; }

// The parser's own messages are English; its errors are told apart here.
QString germanError(const QCommandLineParser &parser)
{
    // Unknown options are looked at first, as the parser lists them by name; the names come
    // without dashes, so dashed() puts them back.
    const QStringList unknown = parser.unknownOptionNames();
    if (unknown.size() == 1)
        return u"Unbekannte Option „%1“."_s.arg(dashed(unknown.constFirst()));
    if (unknown.size() > 1) {
        QStringList shown;
        for (const QString &name : unknown)
            shown.append(u"„"_s + dashed(name) + u"“"_s);
        return u"Unbekannte Optionen: %1."_s.arg(shown.join(u", "_s));
    }
    // Told apart by the wording of Qt's untranslated messages; any other text ends in the general
    // sentence below. The quoted part is the option as typed, dashes included, so dashed() is not
    // applied to it.
    const QString english = parser.errorText();
    const QString option = QRegularExpression(u"'([^']*)'"_s).match(english).captured(1);
    if (english.startsWith("Missing value"_L1))
        return u"Bei der Option „%1“ fehlt der Wert."_s.arg(option);
    if (english.startsWith("Unexpected value"_L1))
        return u"Die Option „%1“ nimmt keinen Wert an."_s.arg(option);
    return u"Die Befehlszeile ist ungültig."_s;
}

// The options keep their defaults, so a caller has to check the request before using them.
CommandLine invalid(QString why)
{
    CommandLine line;
    line.request = CommandLine::Request::Invalid;
    line.error = std::move(why);
    return line;
}

} // namespace

CommandLine CommandLine::parse(const QStringList &arguments)
{
    QCommandLineParser parser;
    // Qt's options are single-dash words (-platform); nothing here is a
    // bundle of one-letter switches.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // An empty valueName makes the option a switch; otherwise the parser demands a value.
    for (const OwnOption &own : ownOptions())
        parser.addOption(QCommandLineOption(own.names, own.description, own.valueName));
    for (const QString &name : QtValueOptions)
        parser.addOption(QCommandLineOption(name, QString(), u"value"_s));
    for (const QString &name : QtSwitches)
        parser.addOption(QCommandLineOption(name));

    // parse() only reports failure, whereas process() would print Qt's own message and exit.
    if (!parser.parse(arguments))
        return invalid(germanError(parser));
    // Help comes before version and before the checks below, so "--help" together with two start
    // addresses still shows the help. An unknown option has already been turned down by then.
    if (parser.isSet(u"help"_s)) {
        CommandLine line;
        line.request = Request::Help;
        return line;
    }
    if (parser.isSet(u"version"_s)) {
        CommandLine line;
        line.request = Request::Version;
        return line;
    }

    const QStringList positional = parser.positionalArguments();
    if (positional.size() > 1)
        return invalid(u"Nur eine Startadresse ist möglich, gegeben sind %1."_s.arg(positional.size()));
    const bool demo = parser.isSet(u"demo"_s);
    if (demo && !positional.isEmpty())
        return invalid(u"„--demo“ und eine Startadresse schließen einander aus."_s);
    // Catches "--settings-file=" and an empty argument, which the parser accepts as a value.
    // Without this check the environment variable would silently take over below.
    if (parser.isSet(u"settings-file"_s) && parser.value(u"settings-file"_s).isEmpty())
        return invalid(u"Bei der Option „--settings-file“ fehlt der Dateiname."_s);

    CommandLine line;
    // The demo travels in the same field as a start address, which is why the two exclude each
    // other. Without either, value(0) gives an empty string.
    line.options.startLink = demo ? u"--demo"_s : positional.value(0);
    line.options.startAddress = Session::startAddressOf(line.options.startLink);
    line.options.settingsFile = parser.value(u"settings-file"_s);
    // An empty name can only mean that the option was not given, so the command line wins over the
    // variable.
    if (line.options.settingsFile.isEmpty())
        line.options.settingsFile = qEnvironmentVariable("TESSIVO_SETTINGS_FILE");
    return line;
}

HostOptions HostOptions::fromArguments(const QStringList &arguments)
{
    // Drops the request and the error: for help, version or an invalid line the result is just the
    // default options.
    return CommandLine::parse(arguments).options;
}

QString CommandLine::helpText()
{
    QStringList lines{
        u"Aufruf: %1 [OPTION …] [STARTADRESSE]"_s.arg(ProgramName),
        QString(),
        u"Tessivo Control ist die Konsole für die Geräteüberwachung und -verwaltung"_s,
        u"mit Tessivo. Ohne Startadresse öffnet sie die Anmeldung."_s,
        QString(),
        u"STARTADRESSE öffnet die Anmeldung in der passenden Form, etwa ein Link"_s,
        u"aus einer E-Mail:"_s,
        u"  tessivo-control://verify-email?token=…        E-Mail-Adresse bestätigen"_s,
        u"  tessivo-control://reset-password?token=…      neues Passwort setzen"_s,
        u"  tessivo-control://accept-invitation?token=…   Einladung annehmen"_s,
        u"oder derselbe Pfad ohne Schema (/verify-email?token=…). Läuft die Konsole"_s,
        u"schon, übernimmt ihr Fenster die Startadresse."_s,
        QString(),
        u"Optionen:"_s,
    };
    for (const OwnOption &own : ownOptions()) {
        QStringList names;
        for (const QString &name : own.names)
            names.append(dashed(name));
        QString head = u"  "_s + names.join(u", "_s);
        if (!own.valueName.isEmpty())
            head += u' ' + own.valueName;
        const QStringList description = wrapped(own.description, LineWidth - DescriptionColumn);
        // The first row carries the option's names, the others an empty column. An option with an
        // empty description would not appear at all, since its names are written in this loop.
        for (qsizetype i = 0; i < description.size(); ++i) {
            QString line = i == 0 ? head : QString();
            // A name too long for its column stands on a line of its own.
            if (line.size() + 1 > DescriptionColumn) {
                // A head of up to 25 characters fits, leaving at least one space; "
                // --settings-file DATEI" has 23 and is padded to 26. After a longer one the
                // cleared line is padded instead, so the description still starts in its column.
                lines.append(line);
                line.clear();
            }
            lines.append(line.leftJustified(DescriptionColumn) + description.at(i));
        }
    }
    lines += {
        QString(),
        u"Dazu gelten die Start-Optionen von Qt, etwa -platform NAME oder"_s,
        u"-display ANZEIGE."_s,
        QString(),
        u"Mehr dazu: man tessivo-control"_s,
    };
    return lines.join(u'\n') + u'\n';
}

QString CommandLine::versionText() { return u"Tessivo Control %1\n"_s.arg(QStringLiteral(TESSIVO_VERSION)); }

QString CommandLine::errorText() const
{
    // Passing both arguments in one call fills the places in a single pass, so a "%1" inside the
    // error text, say from a mistyped option, is left as it is.
    return u"%1: %2\n„%1 --help“ zeigt die möglichen Optionen.\n"_s.arg(ProgramName, error);
}
