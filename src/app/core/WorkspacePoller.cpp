/*
 * Polls the service on a timer: start sets up a run with its client and organisation, and each
 * tick enters runPoll, which asks the subclass what to read and awaits those reads one after
 * another. The poll in flight is tracked for the poller as a whole, while the stop flag belongs to
 * the run.
 */
#include "app/core/WorkspacePoller.h"

#include "app/core/WorkspaceStore.h"
#include "monitoring/PeriodicRun.h"
#include "service/Records.h"

#include <QPointer>

// Shared with the polls it started: a poll still waiting after a restart keeps its own client and
// organisation and sees its own stop flag, not those of the new run.
struct WorkspacePoller::Run : PeriodicRun {
    std::shared_ptr<ApiClient> client;
    QString organizationId;
    int ticks = 0;
};

WorkspacePoller::WorkspacePoller(WorkspaceStore &store, QObject *parent) : QObject(parent), m_store(store) { }

WorkspacePoller::~WorkspacePoller() { stop(); }

void WorkspacePoller::start(std::shared_ptr<ApiClient> client, QString organizationId)
{
    stop();
    auto run = std::make_shared<Run>();
    run->client = std::move(client);
    run->organizationId = std::move(organizationId);
    PeriodicRun::start(run, m_period, this, [this](std::shared_ptr<Run> current) { runPoll(current); });
    m_run = std::move(run);
}

void WorkspacePoller::stop() { PeriodicRun::stop(m_run); }

void WorkspacePoller::setRunInterval(std::chrono::milliseconds interval)
{
    if (m_run)
        m_run->timer->setInterval(interval);
}

QCoro::Task<void> WorkspacePoller::runPoll(std::shared_ptr<Run> run)
{
    // Counted before the checks, so a skipped tick uses up its number: if tick 2 is skipped, the
    // next poll is tick 3.
    const int tick = ++run->ticks;
    const WorkspacePtr workspace = m_store.current();
    // A poll left over from an earlier run also holds back the ticks of a new one until it has
    // ended.
    if (m_pollInFlight || !workspace || Records::id(workspace->organization) != run->organizationId)
        co_return;
    const QList<WorkspaceRead> reads = readsFor(*workspace, tick);
    if (reads.isEmpty())
        co_return;

    m_pollInFlight = true;
    const QPointer<WorkspacePoller> self(this);
    bool succeeded = true;
    for (const WorkspaceRead &read : reads) {
        QCoro::Task<WorkspaceRead::Outcome> reading
            = WorkspaceRead::readInto(&m_store, run->client, run->organizationId, read, run);
        const WorkspaceRead::Outcome outcome = co_await std::move(reading);
        // The poller may have been destroyed during the wait, so this comes before any member is
        // used again.
        if (!self)
            co_return;
        if (outcome == WorkspaceRead::Outcome::Stopped)
            break;
        // A failed read does not end the poll: Failed followed by Done still reads both parts and
        // reports false.
        succeeded = succeeded && outcome == WorkspaceRead::Outcome::Done;
    }
    // Reset for a stopped run too, otherwise no later run could poll.
    m_pollInFlight = false;
    if (!run->stopped)
        emit pollFinished(succeeded);
}
