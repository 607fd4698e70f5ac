#pragma once

#include "monitoring/Notifier.h"
#include "service/LocalSettings.h"
#include "service/Result.h"
#include "service/Workspace.h"

#include <QCoroTask>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QObject>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

Q_DECLARE_LOGGING_CATEGORY(lcAlerts) // "tessivo.alerts"

// Asks the service for the organisation's alert list every period while a
// session and a Workspace exist, raises a desktop notification for each new
// warning/critical alert and each one that got resolved, and hands the fresh
// list on so the controller can make the next Workspace.
//
// One object per controller: the status map and the in-flight flag belong to
// it and outlive a restart, so a poll of an earlier run still blocks the
// first ticks of the next one. Each run has its own timer and stopped flag;
// a poll of a stopped run never changes anything.
class AlertWatcher : public QObject
{
    Q_OBJECT

public:
    using Poll = std::function<QCoro::Task<Result<QJsonArray>>()>;
    // The controller's current Workspace, or null when none is loaded.
    using WorkspaceReader = std::function<WorkspacePtr()>;
    // Replaces the alert list of the controller's current Workspace.
    using AlertsReplacer = std::function<void(const QJsonArray &alerts)>;

    // The operator's notification level, read at the start of every poll.
    using LevelReader = std::function<NotificationLevel()>;

    static constexpr std::chrono::milliseconds DefaultPeriod{15000};

    explicit AlertWatcher(Notifier &notifier, QObject *parent = nullptr);
    ~AlertWatcher() override;

    void setPeriod(std::chrono::milliseconds period) { m_period = period; }
    std::chrono::milliseconds period() const { return m_period; }
    // Without a reader every warning and critical alert notifies.
    void setLevelReader(LevelReader reader) { m_level = std::move(reader); }

    // Stops the current run, seeds the status map from the current
    // Workspace's alerts and starts a new run whose first poll comes one
    // period from now.
    void start(Poll poll, WorkspaceReader currentWorkspace, AlertsReplacer replaceAlerts);
    // Ends the current run (its timer stops; its poll, if one waits, changes nothing).
    void stop();
    // For a controller without a session or Workspace: stops and forgets every status.
    void clear();

    // The current run's wait between polls (the period again from the next start).
    void setRunInterval(std::chrono::milliseconds interval);
    std::chrono::milliseconds runInterval() const;
    bool isRunning() const { return m_run != nullptr; }
    bool isPollInFlight() const { return m_pollInFlight; }
    // alert id -> status as last seen
    QHash<QString, QString> statuses() const { return m_statuses; }

signals:
    // A poll that was not skipped has ended; `succeeded` tells its outcome.
    void pollFinished(bool succeeded);

private:
    struct Run;
    QCoro::Task<void> runPoll(std::shared_ptr<Run> run);

    Notifier &m_notifier;
    std::chrono::milliseconds m_period = DefaultPeriod;
    LevelReader m_level;
    std::shared_ptr<Run> m_run;
    QHash<QString, QString> m_statuses;
    bool m_pollInFlight = false;
};

// True when notifications may be shown; asks for permission when they may not.
// Checked afresh for every notification.
QCoro::Task<Result<bool>> ensureNotificationPermission(Notifier &notifier);

// Raises the notification of one alert (its device, or none when the device
// is not in the Workspace). False when the alert is not warning/critical or
// permission is missing; a failure of the notifier is a Failure.
QCoro::Task<Result<bool>> notifyAlert(Notifier &notifier, QJsonObject alert,
                                      std::optional<QJsonObject> device);
