#pragma once

// A root controller over fake host services, for view tests: the transport
// records every request and answers with a configurable reply on the next
// turn of the event loop; nothing touches the network, a keyring, D-Bus or
// a file dialog. Header-only: include it from tests that link tessivo_app.

#include "platform/FileSaver.h"
#include "service/HttpTransport.h"
#include "service/LocalSettings.h"
#include "MemoryCredentialStore.h"
#include "monitoring/Notifier.h"
#include "platform/ReportExport.h"
#include "ControllerParts.h"
#include "service/TokenStore.h"

#include <QCoroTimer>
#include <atomic>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <memory>

namespace ControllerFixtureFakes {

class Transport final : public HttpTransport
{
public:
    QList<HttpRequest> sent;
    int delayMs = 0; // how long an answer takes
    // The answer to a request; the default is an empty success envelope.
    std::function<HttpResponse(const HttpRequest &)> answer = [](const HttpRequest &) {
        HttpResponse response;
        response.status = 200;
        response.body = R"({"data":null})";
        return response;
    };

    ~Transport() override { m_alive->store(false); }

    QCoro::Task<Result<HttpResponse>> send(HttpRequest request) override
    {
        sent.append(request);
        // A request still on its way when the test's fixture goes (the alert
        // watcher's poll, say) must not touch the transport afterwards.
        const std::shared_ptr<std::atomic_bool> alive = m_alive;
        QTimer later;
        later.setSingleShot(true);
        later.start(delayMs);
        co_await later;
        if (!alive->load())
            co_return Failure::transport(QStringLiteral("Die Verbindung wurde beendet."));
        co_return answer(request);
    }

    QStringList sentPaths() const
    {
        QStringList paths;
        for (const HttpRequest &request : sent)
            paths.append(request.url.path());
        return paths;
    }

private:
    std::shared_ptr<std::atomic_bool> m_alive = std::make_shared<std::atomic_bool>(true);
};

class Notifications final : public Notifier
{
public:
    QCoro::Task<Result<bool>> permissionGranted() override { co_return false; }
    QCoro::Task<Result<bool>> requestPermission() override { co_return false; }
    QCoro::Task<Result<void>> show(QString, QString) override { co_return Result<void>{}; }
};

class NoFiles final : public FileSaver
{
public:
    QCoro::Task<std::optional<QString>> chooseSavePath(QString, QList<FileFilter>) override
    {
        co_return std::nullopt;
    }
    Result<void> writeFile(const QString &, const QByteArray &) override
    {
        return Failure::host(QStringLiteral("Nicht erlaubt."));
    }
};

} // namespace ControllerFixtureFakes

struct ControllerFixture {
    QTemporaryDir dir;
    QSettings ini{dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat};
    LocalSettings settings{ini};
    ControllerFixtureFakes::Transport transport;
    MemoryCredentialStore credentials;
    TokenStore tokens{credentials};
    ControllerFixtureFakes::Notifications notifier;
    ReportExport reportExport{std::make_shared<ControllerFixtureFakes::NoFiles>()};
    std::unique_ptr<RootController> controller;

    // `start` is the start address's path and query, e.g. "/?demo=1".
    explicit ControllerFixture(const QString &start = QStringLiteral("/"))
    {
        controller = std::make_unique<RootController>(
            AppServices{transport, tokens, settings, notifier, reportExport},
            QUrl(QStringLiteral("tessivo-control:") + start));
    }
};
