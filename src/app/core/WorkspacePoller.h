#pragma once

#include "app/core/WorkspaceRead.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <chrono>
#include <memory>

class ApiClient;
class WorkspaceStore;

// A poller that reads parts of the organisation's Workspace again every
// period, each through WorkspaceRead (so an older answer never undoes an
// edit that landed meanwhile). What a tick reads is the subclass's choice;
// a tick that reads nothing asks nothing. At most one poll is under way; a
// poll of a stopped run changes nothing.
class WorkspacePoller : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds DefaultPeriod{15000};

    ~WorkspacePoller() override;

    void setPeriod(std::chrono::milliseconds period) { m_period = period; }
    std::chrono::milliseconds period() const { return m_period; }
    // Stops the current run and starts one for the client and organisation;
    // its first tick comes one period from now.
    void start(std::shared_ptr<ApiClient> client, QString organizationId);
    void stop();
    // The current run's wait between ticks (the period again from the next start).
    void setRunInterval(std::chrono::milliseconds interval);
    bool isRunning() const { return m_run != nullptr; }
    bool isPollInFlight() const { return m_pollInFlight; }

signals:
    // A poll that asked the service has ended; false when a request of it failed.
    void pollFinished(bool succeeded);

protected:
    explicit WorkspacePoller(WorkspaceStore &store, QObject *parent = nullptr);
    // What the `tick`-th tick (from 1) of a run reads from the newest Workspace.
    virtual QList<WorkspaceRead> readsFor(const Workspace &workspace, int tick) const = 0;

private:
    struct Run;
    QCoro::Task<void> runPoll(std::shared_ptr<Run> run);

    WorkspaceStore &m_store;
    std::chrono::milliseconds m_period = DefaultPeriod;
    std::shared_ptr<Run> m_run;
    bool m_pollInFlight = false;
};
