/*
 * Turns the command line into a filled ServiceOptions or a text for the caller to show. number()
 * checks the numeric options, faultObject() parses fault JSON from a file or from the option
 * itself, and parseOptions() joins the results. Faults are only checked to be a JSON object here;
 * the rules inside are passed on as they stand.
 */
#include "Options.h"

#include <QCommandLineParser>
#include <QFile>
#include <QJsonDocument>

namespace {

// Gives the fallback when the option is absent and nullopt when it is present but bad, so the
// caller can tell the two apart. Both bounds are allowed: --port 65535 passes, 65536 does not.
std::optional<int> number(const QCommandLineParser &parser, const QString &name, int low, int high,
                          int fallback, QString *error)
{
    if (!parser.isSet(name))
        return fallback;
    bool ok = false;
    const int value = parser.value(name).toInt(&ok);
    if (!ok || value < low || value > high) {
        *error = QStringLiteral("--%1 must be a whole number from %2 to %3").arg(name).arg(low).arg(high);
        return std::nullopt;
    }
    return value;
}

// Valid JSON of another type, such as [], is refused too, and so is empty text.
std::optional<QJsonObject> faultObject(const QByteArray &text, QString *error)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(text, &parseError);
    if (!document.isObject()) {
        *error = QStringLiteral("faults are not a JSON object: ") + parseError.errorString();
        return std::nullopt;
    }
    return document.object();
}

} // namespace

std::optional<ServiceOptions> parseOptions(const QStringList &arguments, QString *error)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Local reference implementation of the Tessivo service API."));
    parser.addHelpOption();
    parser.addOptions({
        {QStringLiteral("port"), QStringLiteral("TCP port on 127.0.0.1 (0: any free port)."),
         QStringLiteral("N")},
        {QStringLiteral("devices"), QStringLiteral("Devices of the main organisation."), QStringLiteral("N")},
        {QStringLiteral("points"), QStringLiteral("Series points per two hours."), QStringLiteral("N")},
        {QStringLiteral("latency-ms"), QStringLiteral("Delay before every API answer."), QStringLiteral("N")},
        {QStringLiteral("access-token-requests"),
         QStringLiteral("Access tokens expire after N requests (0: never)."), QStringLiteral("N")},
        {QStringLiteral("faults"), QStringLiteral("Faults as JSON (see README)."), QStringLiteral("JSON")},
        {QStringLiteral("faults-file"), QStringLiteral("Faults as a JSON file."), QStringLiteral("FILE")},
        {QStringLiteral("quiet"), QStringLiteral("No request log on standard error.")},
    });
    // parse() returns on a bad option where process() would end the program, so the caller decides
    // what happens with the text.
    if (!parser.parse(arguments)) {
        *error = parser.errorText();
        return std::nullopt;
    }
    // A request for help also comes back as nullopt, with the help text in error.
    if (parser.isSet(QStringLiteral("help"))) {
        *error = parser.helpText();
        return std::nullopt;
    }
    ServiceOptions options;
    // All five are read before the test below, so with several bad values error holds the last
    // message: --port x --points 0 reports points.
    const auto port = number(parser, QStringLiteral("port"), 0, 65535, 0, error);
    const auto devices = number(parser, QStringLiteral("devices"), 0, 5000, 6, error);
    const auto points = number(parser, QStringLiteral("points"), 1, 1000, 120, error);
    const auto latency = number(parser, QStringLiteral("latency-ms"), 0, 600000, 0, error);
    const auto lifetime = number(parser, QStringLiteral("access-token-requests"), 0, 1000000, 0, error);
    if (!port || !devices || !points || !latency || !lifetime)
        return std::nullopt;
    options.port = quint16(*port);
    options.devices = *devices;
    options.points = *points;
    options.latencyMs = *latency;
    options.accessTokenRequests = *lifetime;
    options.quiet = parser.isSet(QStringLiteral("quiet"));
    if (parser.isSet(QStringLiteral("faults-file"))) {
        QFile file(parser.value(QStringLiteral("faults-file")));
        if (!file.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("cannot read ") + file.fileName();
            return std::nullopt;
        }
        const auto faults = faultObject(file.readAll(), error);
        if (!faults)
            return std::nullopt;
        options.faults = *faults;
    }
    // Comes after faults-file and replaces its object whole, without merging. A file given as well
    // must still be readable and hold an object.
    if (parser.isSet(QStringLiteral("faults"))) {
        const auto faults = faultObject(parser.value(QStringLiteral("faults")).toUtf8(), error);
        if (!faults)
            return std::nullopt;
        options.faults = *faults;
    }
    return options;
}
