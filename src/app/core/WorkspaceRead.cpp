/*
 * Reads one part of the Workspace again and merges the answer with the edits made while it was on
 * its way. readInto registers a pending load, sends the request and checks the answer; putAnswer
 * then replays the edits and applies the result. The store, the run and the shown organisation can
 * all change during the request, so they are checked again after it.
 */
#include "app/core/WorkspaceRead.h"

#include "app/core/WorkspaceStore.h"
#include "monitoring/PeriodicRun.h"
#include "service/ApiClient.h"
#include "service/ApiClientSupport.h"
#include "service/Logging.h"
#include "service/Records.h"

namespace {

// An empty array passes, since an empty list is a valid answer.
bool allObjects(const QJsonArray &records)
{
    for (const QJsonValue &record : records)
        if (!record.isObject())
            return false;
    return true;
}

} // namespace

WorkspaceRead WorkspaceRead::list(QString path, QJsonArray Workspace::*member)
{
    // Both functions use the same member, so putAnswer compares exactly the list it would write.
    return {std::move(path), [member](const Workspace &ws) { return ws.*member; },
            [member](Workspace &ws, const QJsonArray &list) { ws.*member = list; }};
}

bool WorkspaceRead::putAnswer(WorkspaceStore &store, const WorkspaceStore::PendingLoad &pending,
                              const QString &organizationId, const WorkspaceRead &read,
                              const QJsonArray &answer)
{
    const WorkspacePtr newest = store.current();
    if (!newest || Records::id(newest->organization) != organizationId)
        return false;
    Workspace fresh = *newest;
    // The answer goes into a scratch copy and the edits are replayed onto that; only this part is
    // then taken out. If the answer holds A and B but an edit removed B meanwhile, the merged list
    // is A alone. Other parts of the copy are dropped, as the newest Workspace already has their
    // edits.
    read.put(fresh, answer);
    const QJsonArray merged = read.take(store.withEditsSince(pending, std::move(fresh)));
    // An answer that changes nothing keeps the Workspace (nothing to redraw).
    if (merged == read.take(*newest))
        return false;
    // Uses apply rather than applyFor, so a polled answer is not recorded as an edit and replayed
    // onto other loads.
    return store.apply([put = read.put, merged](const Workspace &current) {
        Workspace next = current;
        put(next, merged);
        return next;
    });
}

QCoro::Task<WorkspaceRead::Outcome> WorkspaceRead::readInto(QPointer<WorkspaceStore> store,
                                                            std::shared_ptr<ApiClient> client,
                                                            QString organizationId, WorkspaceRead read,
                                                            std::shared_ptr<const PeriodicRun> run)
{
    if (!store)
        co_return Outcome::Stopped;
    // Such a reader does its own request and checks; path, take and put are not used.
    if (read.reader) {
        QCoro::Task<Outcome> reading = read.reader(store, std::move(client), std::move(organizationId), run);
        co_return co_await std::move(reading);
    }
    // Must begin before the request goes out, so that every record edit from then on is kept for
    // the replay. The load ends when this coroutine does.
    const WorkspaceStore::PendingLoad pending = store->beginLoad();
    const QString path
        = QLatin1StringView("/organizations/") + ApiClientSupport::segment(organizationId) + read.path;
    QCoro::Task<Result<QJsonValue>> request = client->request(path);
    const Result<QJsonValue> answer = co_await std::move(request);
    // Checked before the answer itself, so a request that fails after the stop is not logged as a
    // failure.
    if (!store || run->stopped)
        co_return Outcome::Stopped;
    if (!answer || !answer.value().isArray() || !allObjects(answer.value().toArray())) {
        qCWarning(lcSession).noquote()
            << "reading" << read.path
            << "again failed:" << (answer ? QStringLiteral("unreadable answer") : answer.failure().message);
        co_return Outcome::Failed;
    }
    // putAnswer makes the same check, but its false can also mean that nothing changed; checking
    // here keeps Stopped apart from Done.
    const WorkspacePtr newest = store->current();
    if (!newest || Records::id(newest->organization) != organizationId)
        co_return Outcome::Stopped;
    putAnswer(*store, pending, organizationId, read, answer.value().toArray());
    co_return Outcome::Done;
}
