#pragma once

#include "app/core/FollowedRecords.h"
#include "service/Result.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QObject>
#include <QString>
#include <chrono>
#include <memory>

class ApiClient;
class WorkspaceStore;

// Follows reports and remote actions that are under way: while the newest
// Workspace holds one, every period asks the service for that list (the
// same query as the Workspace's load) and puts the answer in place. Nothing
// is asked while nothing is under way.
//
// The answer goes in like a reload's: the record edits of this console that
// landed while it was on its way are replayed onto it, so an approval or a
// cancellation answered meanwhile is never undone by the older list. At most
// one poll is under way; a poll of a stopped run changes nothing.
class RecordFollower : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds DefaultPeriod{15000};

    explicit RecordFollower(WorkspaceStore &store, QObject *parent = nullptr);
    ~RecordFollower() override;

    void setPeriod(std::chrono::milliseconds period) { m_period = period; }
    std::chrono::milliseconds period() const { return m_period; }

    // Stops the current run and starts one for the client and organisation;
    // its first tick comes one period from now.
    void start(std::shared_ptr<ApiClient> client, QString organizationId);
    void stop();
    // The current run's wait between polls (the period again from the next start).
    void setRunInterval(std::chrono::milliseconds interval);
    bool isRunning() const { return m_run != nullptr; }
    bool isPollInFlight() const { return m_pollInFlight; }

signals:
    // A poll that asked the service has ended; `succeeded` is false when a
    // request of it failed.
    void pollFinished(bool succeeded);

private:
    struct Run;
    QCoro::Task<void> runPoll(std::shared_ptr<Run> run);

    WorkspaceStore &m_store;
    std::chrono::milliseconds m_period = DefaultPeriod;
    std::shared_ptr<Run> m_run;
    bool m_pollInFlight = false;
};
