#pragma once

// The host services as fakes, in one place for every test that builds the
// controller: nothing touches the network, a keyring, D-Bus or a file dialog.

#include "monitoring/Notifier.h"
#include "platform/FileSaver.h"
#include "platform/ShareSheet.h"
#include "service/HttpTransport.h"

#include <QCoroTimer>
#include <QHash>
#include <QStringList>
#include <QTimer>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

namespace Fakes {

// Records every request and answers on a later turn of the event loop (after
// `delayMs`), as a network would; the default answer is an empty success
// envelope. A request is recorded the moment it is sent.
class Transport final : public HttpTransport
{
public:
    QList<HttpRequest> sent;
    int delayMs = 0;
    std::function<HttpResponse(const HttpRequest &)> answer = [](const HttpRequest &) {
        HttpResponse response;
        response.status = 200;
        response.body = R"({"data":null})";
        return response;
    };
    // A failure in place of the answer (a dropped connection, say), when it gives one.
    std::function<std::optional<Failure>(const HttpRequest &)> fail
        = [](const HttpRequest &) { return std::optional<Failure>(); };
    // When set, the whole outcome, answer or failure, in place of both above.
    std::function<Result<HttpResponse>(const HttpRequest &)> respond;
    // Requests it holds wait, sent but unanswered, until it holds them no
    // longer (or is cleared): an answer that comes only after what the test
    // does next, however slow the machine.
    std::function<bool(const HttpRequest &)> holds;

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
        while (alive->load() && holds && holds(request)) {
            QTimer again;
            again.setSingleShot(true);
            again.start(10);
            co_await again;
        }
        if (!alive->load())
            co_return Failure::transport(QStringLiteral("Die Verbindung wurde beendet."));
        if (respond)
            co_return respond(request);
        if (const std::optional<Failure> failure = fail(request))
            co_return *failure;
        co_return answer(request);
    }

    // The requests whose path and query end with `pathEnd`.
    QList<HttpRequest> sentTo(const QString &pathEnd) const
    {
        QList<HttpRequest> out;
        for (const HttpRequest &request : sent) {
            if (QString::fromLatin1(request.url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority))
                    .endsWith(pathEnd))
                out.append(request);
        }
        return out;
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

// Keeps the titles of the notifications it is asked to show.
class Notifications final : public Notifier
{
public:
    explicit Notifications(bool granted = true) : granted(granted) { }
    bool granted;
    QStringList titles;
    QCoro::Task<Result<bool>> permissionGranted() override { co_return granted; }
    QCoro::Task<Result<bool>> requestPermission() override { co_return granted; }
    QCoro::Task<Result<quint32>> show(QString title, QString) override
    {
        titles.append(title);
        co_return quint32(titles.size());
    }
};

// The save dialog answers `path` (nullopt: cancelled; empty: "/tmp/" and the
// proposed name); written files are kept by path.
class Files final : public FileSaver
{
public:
    explicit Files(std::optional<QString> path = QString()) : path(std::move(path)) { }
    std::optional<QString> path;
    QHash<QString, QByteArray> written;
    // When set, every write fails with it (a full disk, say).
    std::optional<Failure> writeFailure;
    QCoro::Task<std::optional<QString>> chooseSavePath(QString name, QList<FileFilter>) override
    {
        if (path && path->isEmpty())
            co_return QStringLiteral("/tmp/") + name;
        co_return path;
    }
    Result<void> writeFile(const QString &target, const QByteArray &bytes) override
    {
        if (writeFailure)
            return *writeFailure;
        written.insert(target, bytes);
        return {};
    }
};

// The save dialog alone: answers `answer` (nullopt: cancelled) a moment
// later, as a real dialog would, and keeps what it was asked with.
class SaveDialog final : public SaveFileDialog
{
public:
    explicit SaveDialog(std::optional<QString> answer = std::nullopt) : answer(std::move(answer)) { }
    std::optional<QString> answer;
    int opened = 0;
    QString proposed;
    QList<FileFilter> filters;
    QCoro::Task<std::optional<QString>> askSavePath(QString name, QList<FileFilter> offered) override
    {
        ++opened;
        proposed = name;
        filters = offered;
        const std::optional<QString> chosen = answer;
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
        co_return chosen;
    }
};

// A share sheet that answers `outcome` and counts what it was given.
class Shares final : public ShareSheet
{
public:
    Outcome outcome = Outcome::Completed;
    int shared = 0;
    bool canShare(const ShareData &) const override { return true; }
    QCoro::Task<Outcome> share(ShareData) override
    {
        ++shared;
        co_return outcome;
    }
};

} // namespace Fakes
