#pragma once

// A root controller over the real transport, talking to the reference service
// over loopback; the other host services are fakes that record. Header-only:
// include it from integration tests that link tessivo_host.

#include "ControllerFixture.h"
#include "host/NetworkHttpTransport.h"

#include <QJsonArray>
#include <QJsonObject>

// Over the real transport to `server`; reports are saved under /tmp.
// `store` stands in for the memory store (the real credential store, say);
// `settingsFile` for a settings file of the controller's own (a console
// opened again over the file an earlier one used).
struct LiveController : ControllerFixtureOf<NetworkHttpTransport> {
    LiveController(const QString &server, const QUrl &start = Session::defaultStartAddress(),
                   int transferTimeoutMs = NetworkHttpTransport::DefaultTransferTimeoutMs,
                   CredentialStore *store = nullptr, const QString &settingsFile = {})
        : ControllerFixtureOf(options(server, start, store, settingsFile), transferTimeoutMs)
    {
    }

private:
    static FixtureOptions options(const QString &server, const QUrl &start, CredentialStore *store,
                                  const QString &settingsFile)
    {
        FixtureOptions options;
        options.start = start;
        options.server = server;
        options.savePath = QString();
        options.store = store;
        options.settingsFile = settingsFile;
        return options;
    }
};

// The first record of the list whose member `key` holds `value` (empty if none).
inline QJsonObject firstWhere(const QJsonArray &list, const char *key, const QString &value)
{
    for (const QJsonValue &entry : list)
        if (entry.toObject().value(QLatin1String(key)).toString() == value)
            return entry.toObject();
    return {};
}

// How many records of the list have member `key` holding `value`.
inline int countWhere(const QJsonArray &list, const char *key, const QString &value)
{
    int count = 0;
    for (const QJsonValue &entry : list)
        count += entry.toObject().value(QLatin1String(key)).toString() == value;
    return count;
}

// Awaits an operation and keeps only whether it succeeded.
template<typename T>
Result<void> done(QCoro::Task<Result<T>> task)
{
    const Result<T> result = awaitTask(std::move(task));
    return result.ok() ? Result<void>() : Result<void>(result.failure());
}
