/*
 * Runs the poll cycle that turns alert changes into notifications. start seeds the status map and
 * hands a Run to PeriodicRun, whose ticks enter the coroutine runPoll. That fetches the list,
 * compares its entries with m_statuses, awaits notifyAlert where a change counts, and only at the
 * end stores the new statuses and passes the list on. The watcher can be stopped, restarted or
 * destroyed during any wait, which is why the coroutine holds its own reference to the run and a
 * guarded pointer to the watcher.
 */
#include "monitoring/AlertWatcher.h"

#include "monitoring/AlertNotifications.h"
#include "monitoring/PeriodicRun.h"
#include "service/Records.h"

#include <QPointer>

Q_LOGGING_CATEGORY(lcAlerts, "tessivo.alerts")

namespace {

const char *const PollFailedEntry = "Tessivo-Ereignisse konnten nicht aktualisiert werden.";
const char *const NotificationFailedEntry = "Native Tessivo-Benachrichtigung fehlgeschlagen.";

QHash<QString, QString> statusesOf(const QJsonArray &alerts)
{
    QHash<QString, QString> statuses;
    // insert replaces, so the last entry wins when an id is repeated.
    for (const QJsonObject &alert : Records::objects(alerts))
        statuses.insert(Records::id(alert), Records::str(alert, QLatin1StringView("status")));
    return statuses;
}

// Checked before the list is walked, so one malformed entry fails the whole poll before any alert
// has notified.
bool allObjects(const QJsonArray &alerts)
{
    for (const QJsonValue &alert : alerts) {
        if (!alert.isObject())
            return false;
    }
    return true;
}

} // namespace

// One run's callbacks, beside the timer and stopped flag it inherits. runPoll shares ownership, so
// they stay valid through a wait.
struct AlertWatcher::Run : PeriodicRun {
    AlertWatcher::Poll poll;
    AlertWatcher::WorkspaceReader currentWorkspace;
    AlertWatcher::AlertsReplacer replaceAlerts;
};

AlertWatcher::AlertWatcher(Notifier &notifier, QObject *parent) : QObject(parent), m_notifier(notifier) { }

AlertWatcher::~AlertWatcher() { stop(); }

void AlertWatcher::start(Poll poll, WorkspaceReader currentWorkspace, AlertsReplacer replaceAlerts)
{
    stop();
    // Alerts already in the Workspace count as known and are not announced again. Without a
    // Workspace the map starts empty, and the first poll treats every alert as new.
    const WorkspacePtr workspace = currentWorkspace ? currentWorkspace() : nullptr;
    m_statuses = workspace ? statusesOf(workspace->alerts) : QHash<QString, QString>();

    auto run = std::make_shared<Run>();
    run->poll = std::move(poll);
    run->currentWorkspace = std::move(currentWorkspace);
    run->replaceAlerts = std::move(replaceAlerts);
    PeriodicRun::start(run, m_period, this, [this](std::shared_ptr<Run> current) { runPoll(current); });
    m_run = std::move(run);
}

void AlertWatcher::stop() { PeriodicRun::stop(m_run); }

void AlertWatcher::setRunInterval(std::chrono::milliseconds interval)
{
    if (m_run)
        m_run->timer->setInterval(interval);
}

std::chrono::milliseconds AlertWatcher::runInterval() const
{
    return m_run ? m_run->timer->intervalAsDuration() : m_period;
}

void AlertWatcher::clear()
{
    stop();
    m_statuses.clear();
}

QCoro::Task<void> AlertWatcher::runPoll(std::shared_ptr<Run> run)
{
    // A tick while a poll (of this run or an earlier one) waits is skipped.
    if (m_pollInFlight)
        co_return;
    // Set before the first wait so that later ticks see it. Each exit below that still has a live
    // watcher must clear it, or no further poll would run.
    m_pollInFlight = true;
    const QPointer<AlertWatcher> self(this);
    // A changed setting counts from this poll on; alerts it holds back are
    // still seen, so turning it up later raises no backlog.
    const NotificationLevel level = m_level ? m_level() : NotificationLevel::All;

    QCoro::Task<Result<QJsonArray>> request = run->poll();
    const Result<QJsonArray> fresh = co_await request;
    if (!self)
        co_return;
    // A poll whose run ended while it waited only frees the flag, so that a newer run can poll;
    // pollFinished is not emitted.
    if (run->stopped) {
        m_pollInFlight = false;
        co_return;
    }
    // A failed poll leaves m_statuses alone, so the next good one still compares with the last
    // list that was read.
    if (!fresh.ok() || !allObjects(fresh.value())) {
        qCWarning(lcAlerts).noquote()
            << PollFailedEntry
            << (fresh.ok() ? QStringLiteral("Die Ereignisliste enthält einen unlesbaren Eintrag.")
                           : fresh.failure().message);
        m_pollInFlight = false;
        emit pollFinished(false);
        co_return;
    }

    const QJsonArray alerts = fresh.value();
    // Built beside m_statuses, which remains the basis of comparison. An alert missing from this
    // list drops out of the map and counts as new if it returns.
    QHash<QString, QString> nextStatuses;
    for (const QJsonValue &entry : alerts) {
        const QJsonObject alert = entry.toObject();
        const QString id = Records::id(alert);
        nextStatuses.insert(id, Records::str(alert, QLatin1StringView("status")));
        const auto previous = m_statuses.constFind(id);
        const std::optional<QString> previousStatus
            = previous == m_statuses.constEnd() ? std::nullopt : std::optional<QString>(*previous);
        if (!AlertNotifications::qualifies(alert, previousStatus)
            || !AlertNotifications::admittedBy(level, alert))
            continue;

        // Read again for each alert, as the Workspace may have changed during the previous
        // notification's wait.
        const WorkspacePtr workspace = run->currentWorkspace ? run->currentWorkspace() : nullptr;
        const std::optional<QJsonObject> device = workspace
            ? Records::findById(workspace->devices, Records::str(alert, QLatin1StringView("device_id")))
            : std::nullopt;
        // One notification at a time, in list order.
        QCoro::Task<Result<bool>> notifying = notifyAlert(m_notifier, alert, device);
        const Result<bool> shown = co_await notifying;
        if (!self)
            co_return;
        // A failed notification is only logged. Its status is already in nextStatuses, so the next
        // poll does not try it again.
        if (!shown.ok())
            qCWarning(lcAlerts).noquote() << NotificationFailedEntry << shown.failure().message;
    }

    if (!run->stopped) {
        m_statuses = nextStatuses;
        if (run->currentWorkspace && run->currentWorkspace() && run->replaceAlerts)
            run->replaceAlerts(alerts);
    }
    m_pollInFlight = false;
    emit pollFinished(true);
}

QCoro::Task<Result<bool>> ensureNotificationPermission(Notifier &notifier)
{
    QCoro::Task<Result<bool>> query = notifier.permissionGranted();
    const Result<bool> granted = co_await query;
    // A failed query is passed on like a granted permission; only a plain no leads to a request.
    if (!granted.ok() || granted.value())
        co_return granted;
    QCoro::Task<Result<bool>> request = notifier.requestPermission();
    co_return co_await request;
}

// alert and device are taken by value so that the coroutine owns them across its waits; notifier
// must outlive the task.
QCoro::Task<Result<bool>> notifyAlert(Notifier &notifier, QJsonObject alert,
                                      std::optional<QJsonObject> device)
{
    if (!AlertNotifications::hasNotifiableSeverity(alert))
        co_return false;
    QCoro::Task<Result<bool>> permission = ensureNotificationPermission(notifier);
    const Result<bool> permitted = co_await permission;
    if (!permitted.ok() || !permitted.value())
        co_return permitted;
    const QString title = AlertNotifications::title(alert);
    const QString body = AlertNotifications::body(alert, device);
    QCoro::Task<Result<quint32>> showing = notifier.show(title, body);
    const Result<quint32> shown = co_await showing;
    if (!shown.ok())
        co_return shown.failure();
    co_return true;
}
