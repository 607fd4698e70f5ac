#include "app/core/RecordFollower.h"

#include "app/core/WorkspaceStore.h"
#include "monitoring/PeriodicRun.h"
#include "service/ApiClient.h"
#include "service/ApiClientSupport.h"
#include "service/Logging.h"
#include "service/Records.h"
#include "service/WorkspaceLoader.h"

#include <QPointer>

using FollowedRecords::Kind;

namespace {

WorkspaceLoader::OrganizationList listOf(Kind kind)
{
    return WorkspaceLoader::organizationList(kind == Kind::Report
                                                 ? WorkspaceLoader::ChangedList::Reports
                                                 : WorkspaceLoader::ChangedList::RemoteActions);
}

bool allObjects(const QJsonArray &records)
{
    for (const QJsonValue &record : records)
        if (!record.isObject())
            return false;
    return true;
}

} // namespace

struct RecordFollower::Run : PeriodicRun {
    std::shared_ptr<ApiClient> client;
    QString organizationId;
};

RecordFollower::RecordFollower(WorkspaceStore &store, QObject *parent) : QObject(parent), m_store(store) { }

RecordFollower::~RecordFollower() { stop(); }

void RecordFollower::start(std::shared_ptr<ApiClient> client, QString organizationId)
{
    stop();
    auto run = std::make_shared<Run>();
    run->client = std::move(client);
    run->organizationId = std::move(organizationId);
    PeriodicRun::start(run, m_period, this, [this](std::shared_ptr<Run> current) { runPoll(current); });
    m_run = std::move(run);
}

void RecordFollower::stop() { PeriodicRun::stop(m_run); }

void RecordFollower::setRunInterval(std::chrono::milliseconds interval)
{
    if (m_run)
        m_run->timer->setInterval(interval);
}

QCoro::Task<void> RecordFollower::runPoll(std::shared_ptr<Run> run)
{
    const WorkspacePtr workspace = m_store.current();
    if (m_pollInFlight || !workspace || Records::id(workspace->organization) != run->organizationId)
        co_return;
    QList<Kind> followed;
    for (const Kind kind : {Kind::Report, Kind::Action})
        if (FollowedRecords::anyUnderWay(kind, (*workspace).*listOf(kind).member))
            followed.append(kind);
    // Nothing under way: nothing is asked.
    if (followed.isEmpty())
        co_return;

    m_pollInFlight = true;
    const QPointer<RecordFollower> self(this);
    const QPointer<WorkspaceStore> store(&m_store);
    bool succeeded = true;
    for (const Kind kind : followed) {
        const WorkspaceLoader::OrganizationList list = listOf(kind);
        // Edits that land while the answer is on its way are replayed onto it.
        const WorkspaceStore::PendingLoad pending = m_store.beginLoad();
        const QString path = QLatin1StringView("/organizations/")
            + ApiClientSupport::segment(run->organizationId) + list.path;
        QCoro::Task<Result<QJsonValue>> request = run->client->request(path);
        const Result<QJsonValue> answer = co_await std::move(request);
        if (!self || !store)
            co_return;
        if (run->stopped)
            break;
        if (!answer || !answer.value().isArray() || !allObjects(answer.value().toArray())) {
            succeeded = false;
            qCWarning(lcSession).noquote()
                << "following" << list.path
                << "failed:" << (answer ? QStringLiteral("unreadable list") : answer.failure().message);
            continue;
        }
        const WorkspacePtr newest = m_store.current();
        if (!newest || Records::id(newest->organization) != run->organizationId)
            break;
        Workspace polled = *newest;
        polled.*list.member = answer.value().toArray();
        const QJsonArray merged = m_store.withEditsSince(pending, std::move(polled)).*list.member;
        // An answer that changes nothing keeps the Workspace (nothing to redraw).
        if (merged == (*newest).*list.member)
            continue;
        m_store.apply([member = list.member, merged](const Workspace &current) {
            Workspace next = current;
            next.*member = merged;
            return next;
        });
    }
    m_pollInFlight = false;
    if (!run->stopped)
        emit pollFinished(succeeded);
}
