/*
 * Starts the reference service: parses the options, seeds the store, loads the faults, listens on
 * the loopback address and runs the event loop. Bad options or faults exit with 2, a failed listen
 * with 1.
 */
#include "Faults.h"
#include "Options.h"
#include "ReferenceServer.h"
#include "Seed.h"
#include "TimeText.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QString error;
    const auto options = parseOptions(app.arguments(), &error);
    if (!options) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 2;
    }

    Store store = seedStore(SeedOptions{TimeText::nowMs(), options->devices, options->points});
    store.tokens.setAccessLifetime(options->accessTokenRequests);
    Faults faults;
    QJsonObject faultSpec = options->faults;
    // Inserting replaces an existing latency_ms, so a positive latency option wins over the fault
    // specification.
    if (options->latencyMs > 0)
        faultSpec.insert(QStringLiteral("latency_ms"), options->latencyMs);
    if (!faults.load(faultSpec, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 2;
    }

    ReferenceServer server(store, faults, options->quiet);
    const quint16 port = server.listen(QHostAddress::LocalHost, options->port);
    if (port == 0) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1:%u\n", unsigned(options->port));
        return 1;
    }
    std::printf("PORT %u\n", unsigned(port));
    // Piped output is usually buffered, so without the flush a parent process could wait for the
    // port while exec() runs.
    std::fflush(stdout);
    return app.exec();
}
