#include "FuzzEntries.h"

#include "AwaitTask.h"
#include "FuzzTransport.h"
#include "MemoryCredentialStore.h"
#include "RecordExercise.h"
#include "monitoring/AlertMerge.h"
#include "monitoring/AlertWatcher.h"
#include "service/ApiClient.h"
#include "service/TokenStore.h"

#include <QEventLoop>
#include <QJsonDocument>

// Input: parts separated by the byte 0x1E:
//   0  the Workspace's alerts when the poll was sent (JSON array text)
//   1  the Workspace's alerts when the answer came (JSON array text)
//   2  the Workspace's devices (JSON array text)
//   3… one poll answer each, as the service's HTTP body (at most four polls)
// The watcher polls through the real client, as the session does, and every
// answer it hands on is merged as the session merges it.

namespace {

constexpr int MaxPolls = 4;

class QuietNotifier final : public Notifier
{
public:
    QCoro::Task<Result<bool>> permissionGranted() override { co_return true; }
    QCoro::Task<Result<bool>> requestPermission() override { co_return true; }
    QCoro::Task<Result<quint32>> show(QString title, QString body) override
    {
        RecordExercise::values(QJsonArray{title, body});
        co_return 1;
    }
};

QJsonArray arrayOf(const QList<QByteArray> &parts, qsizetype index)
{
    return index < parts.size() ? QJsonDocument::fromJson(parts.at(index)).array() : QJsonArray();
}

} // namespace

void FuzzEntries::alertMerge(const std::uint8_t *data, std::size_t size)
{
    const QList<QByteArray> parts
        = FuzzTransport::split(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    const QJsonArray atSend = arrayOf(parts, 0);

    auto workspace = std::make_shared<Workspace>();
    workspace->alerts = arrayOf(parts, 1);
    workspace->devices = arrayOf(parts, 2);
    const int polls = int(qBound(qsizetype(0), parts.size() - 3, qsizetype(MaxPolls)));
    QByteArray answers;
    for (int i = 0; i < polls; ++i)
        answers += (i ? "\x1e" : "") + QByteArray("GET alert-events\n") + parts.at(3 + i);

    FuzzTransport transport(answers);
    MemoryCredentialStore credentials;
    TokenStore tokens(credentials);
    const std::shared_ptr<ApiClient> client
        = ApiClient::create(QStringLiteral("https://service.example"), transport, tokens).value();

    QuietNotifier notifier;
    AlertWatcher watcher(notifier);
    watcher.setPeriod(std::chrono::milliseconds(0));
    watcher.start([client] { return client->listAlerts(QStringLiteral("organization")); },
                  [&workspace]() -> WorkspacePtr { return workspace; },
                  [&workspace, &atSend](const QJsonArray &alerts) {
                      auto next = std::make_shared<Workspace>(*workspace);
                      next->alerts = mergePolledAlerts(alerts, atSend, workspace->alerts);
                      workspace = next;
                  });
    for (int i = 0; i < polls; ++i) {
        QEventLoop loop;
        QObject::connect(&watcher, &AlertWatcher::pollFinished, &loop, &QEventLoop::quit);
        loop.exec();
    }
    watcher.stop();
    RecordExercise::workspace(*workspace);
}
