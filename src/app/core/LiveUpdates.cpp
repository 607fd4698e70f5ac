#include "app/core/LiveUpdates.h"

#include "app/core/ConnectionState.h"
#include "app/core/DeviceRefresher.h"
#include "app/core/Navigation.h"
#include "app/core/RecordFollower.h"
#include "app/core/Session.h"
#include "app/core/WorkspaceStore.h"
#include "demo/DemoRecordEdits.h"
#include "monitoring/AlertMerge.h"
#include "monitoring/AlertWatcher.h"
#include "monitoring/Notifier.h"
#include "service/ApiClient.h"
#include "service/LocalSettings.h"
#include "service/Logging.h"
#include "service/Records.h"

#include <QDateTime>
#include <QPointer>
#include <QTimer>

using FollowedRecords::Kind;

// The host's notifier, noting the page of each notification it showed by
// the number the host names it by when it is clicked.
class LiveUpdates::PageNotifier final : public Notifier
{
public:
    PageNotifier(Notifier &inner, Pages::Page page, std::shared_ptr<NotifiedPages> shownPages)
        : m_inner(inner), m_page(page), m_shownPages(std::move(shownPages))
    {
    }
    void setPage(Pages::Page page) { m_page = page; }

    QCoro::Task<Result<bool>> permissionGranted() override { return m_inner.permissionGranted(); }
    QCoro::Task<Result<bool>> requestPermission() override { return m_inner.requestPermission(); }
    QCoro::Task<Result<quint32>> show(QString title, QString body) override
    {
        // The page now: another notice may start before this one is shown.
        const Pages::Page page = m_page;
        // Shared, as the coroutine may outlive this object.
        const std::shared_ptr<NotifiedPages> shownPages = m_shownPages;
        QCoro::Task<Result<quint32>> showing = m_inner.show(title, body);
        const Result<quint32> shown = co_await std::move(showing);
        if (shown)
            shownPages->note(shown.value(), page);
        co_return shown;
    }

private:
    Notifier &m_inner;
    Pages::Page m_page;
    std::shared_ptr<NotifiedPages> m_shownPages;
};

void LiveUpdates::NotifiedPages::note(quint32 notification, Pages::Page page)
{
    // The desktop keeps only the latest few on screen; older ones are gone.
    constexpr qsizetype Kept = 64;
    if (pages.size() == Kept)
        pages.removeFirst();
    pages.append({notification, page});
}

Pages::Page LiveUpdates::NotifiedPages::pageOf(quint32 notification) const
{
    for (auto it = pages.crbegin(); it != pages.crend(); ++it) {
        if (it->first == notification)
            return it->second;
    }
    return Pages::Page::Alerts;
}

LiveUpdates::LiveUpdates(Session &session, WorkspaceStore &store, Navigation &navigation, Notifier &notifier,
                         LocalSettings &settings, QObject *parent)
    : QObject(parent), m_session(session), m_store(store), m_navigation(navigation), m_settings(settings),
      m_notifiedPages(std::make_shared<NotifiedPages>()),
      m_alertNotifier(std::make_unique<PageNotifier>(notifier, Pages::Page::Alerts, m_notifiedPages)),
      m_recordNotifier(std::make_unique<PageNotifier>(notifier, Pages::Page::Reports, m_notifiedPages)),
      m_watcher(new AlertWatcher(*m_alertNotifier, this)), m_follower(new RecordFollower(store, this)),
      m_devices(new DeviceRefresher(store, navigation, this)), m_connection(new ConnectionState(this)),
      m_demoAgent(new QTimer(this))
{
    m_demoAgent->setInterval(m_watcher->period());
    connect(m_demoAgent, &QTimer::timeout, this, &LiveUpdates::carryOutDemoActions);
    m_watcher->setLevelReader([&settings] { return settings.notificationLevel(); });
    connect(&m_store, &WorkspaceStore::workspaceChanged, this, [this] {
        sync();
        noticeEnded();
    });
    connect(&m_session, &Session::clientChanged, this, &LiveUpdates::sync);
    connect(m_watcher, &AlertWatcher::pollFinished, this, &LiveUpdates::notePoll);
    connect(m_follower, &RecordFollower::pollFinished, this, &LiveUpdates::notePoll);
    connect(m_devices, &DeviceRefresher::pollFinished, this, &LiveUpdates::notePoll);
    // The demo may be open already.
    sync();
}

LiveUpdates::~LiveUpdates()
{
    m_watcher->stop();
    m_follower->stop();
    m_devices->stop();
}

bool LiveUpdates::alertWatcherRunning() const { return m_watcher->isRunning(); }

void LiveUpdates::setPeriod(std::chrono::milliseconds period)
{
    m_watcher->setPeriod(period);
    m_follower->setPeriod(period);
    m_devices->setPeriod(period);
    m_demoAgent->setInterval(period);
}

void LiveUpdates::sync()
{
    // Run exactly while a client and a Workspace exist; a new client or a new
    // organisation starts new runs (the watcher seeded from the new Workspace).
    const std::shared_ptr<ApiClient> client = m_session.client();
    const bool demo = m_session.isDemo();
    if (!demo)
        m_demoAgent->stop();
    if (!client || !m_store.hasWorkspace()) {
        if (m_watcher->isRunning() || !m_watcher->statuses().isEmpty())
            m_watcher->clear();
        m_follower->stop();
        m_devices->stop();
        if (!demo)
            m_followed.clear();
        m_connection->reset();
        m_watchedClient.reset();
        m_watchedOrganizationId.clear();
        return;
    }
    const QString organization = m_store.organizationId();
    if (m_watcher->isRunning() && m_watchedClient.lock() == client && m_watchedOrganizationId == organization)
        return;
    m_watchedClient = client;
    m_watchedOrganizationId = organization;
    m_followed.clear();
    m_connection->reset();
    m_follower->start(client, organization);
    m_devices->start(client, organization);
    QPointer<WorkspaceStore> store(&m_store);
    // The Workspace as the poll left, so that an acknowledgement made while
    // it was on its way is not undone by its older answer.
    const auto sentWith = std::make_shared<WorkspacePtr>();
    m_watcher->start(
        [client, organization, store, sentWith] {
            *sentWith = store ? store->current() : nullptr;
            return client->listAlerts(organization);
        },
        [store]() -> WorkspacePtr { return store ? store->current() : nullptr; },
        [store, sentWith](const QJsonArray &alerts) {
            if (!store)
                return;
            const WorkspacePtr current = store->current();
            if (!current)
                return;
            const QJsonArray atSend = *sentWith ? (*sentWith)->alerts : QJsonArray();
            QJsonArray merged = mergePolledAlerts(alerts, atSend, current->alerts);
            // A poll that changes nothing keeps the Workspace: the views have
            // nothing to rebuild and the window nothing to draw.
            if (merged == current->alerts)
                return;
            store->apply([&merged](const Workspace &newest) {
                Workspace next = newest;
                next.alerts = std::move(merged);
                return next;
            });
        });
}

void LiveUpdates::follow(Kind kind, const QString &organizationId, const QJsonObject &record)
{
    // Only for the organisation followed now (or the demo's), and only what has yet to end.
    const bool demo = m_session.isDemo();
    const bool current = demo ? organizationId == m_store.organizationId()
                              : m_follower->isRunning() && organizationId == m_watchedOrganizationId;
    if (!current || !FollowedRecords::underWay(kind, record))
        return;
    m_followed.insert(Records::id(record), kind);
    // The demo's agent wakes only while it has something to carry out.
    if (demo && kind == Kind::Action && !m_demoAgent->isActive())
        m_demoAgent->start();
}

void LiveUpdates::carryOutDemoActions()
{
    const WorkspacePtr workspace = m_store.current();
    if (!workspace)
        return;
    QStringList ids;
    for (auto it = m_followed.cbegin(); it != m_followed.cend(); ++it)
        if (it.value() == Kind::Action)
            ids.append(it.key());
    if (ids.isEmpty()) {
        m_demoAgent->stop();
        return;
    }
    const QJsonArray carried = Demo::carriedOutActions(
        workspace->remoteActions, ids, Records::writeTimestampMs(QDateTime::currentMSecsSinceEpoch()));
    if (carried == workspace->remoteActions)
        return;
    m_store.apply([carried](const Workspace &newest) {
        Workspace next = newest;
        next.remoteActions = carried;
        return next;
    });
}

void LiveUpdates::noticeEnded()
{
    const WorkspacePtr workspace = m_store.current();
    if (m_followed.isEmpty() || !workspace)
        return;
    QList<FollowedRecords::Notice> notices;
    for (const Kind kind : {Kind::Report, Kind::Action}) {
        const QJsonArray &list = kind == Kind::Report ? workspace->reports : workspace->remoteActions;
        for (const QJsonObject &record : FollowedRecords::endedAmong(kind, list, m_followed)) {
            // Ended: noticed once, whatever brought the news (a poll, a reload).
            if (const auto notice = FollowedRecords::noticeFor(kind, record, workspace->devices))
                notices.append(*notice);
            m_followed.remove(Records::id(record));
        }
    }
    if (notices.isEmpty() || m_settings.notificationLevel() == NotificationLevel::None)
        return;
    // Held in a local: the coroutine runs on by itself, one notice after the other.
    auto raise = [](QPointer<LiveUpdates> self, PageNotifier *notifier,
                    QList<FollowedRecords::Notice> notices) -> QCoro::Task<> {
        for (const FollowedRecords::Notice &notice : notices) {
            if (!self)
                co_return;
            QCoro::Task<Result<bool>> permission = ensureNotificationPermission(*notifier);
            const Result<bool> permitted = co_await std::move(permission);
            if (!self)
                co_return;
            if (!permitted || !permitted.value())
                continue;
            notifier->setPage(notice.page);
            QCoro::Task<Result<quint32>> showing = notifier->show(notice.title, notice.body);
            const Result<quint32> shown = co_await std::move(showing);
            if (self && !shown)
                qCWarning(lcAlerts).noquote()
                    << "Native Tessivo-Benachrichtigung fehlgeschlagen." << shown.failure().message;
        }
    };
    raise(QPointer<LiveUpdates>(this), m_recordNotifier.get(), FollowedRecords::gathered(notices));
}

void LiveUpdates::notePoll(bool succeeded)
{
    const ConnectionState::Change change = m_connection->note(succeeded, QDateTime::currentMSecsSinceEpoch());
    if (change == ConnectionState::Change::None)
        return;
    m_watcher->setRunInterval(m_connection->interval(m_watcher->period()));
    m_follower->setRunInterval(m_connection->interval(m_follower->period()));
    m_devices->setRunInterval(m_connection->interval(m_devices->period()));
    if (change != ConnectionState::Change::Regained)
        return;
    qCInfo(lcSession) << "the service answers again: the Workspace is loaded anew";
    // What changed meanwhile comes with one reload; its failure is the next poll's to find.
    auto catchUp = [](QPointer<Session> session) -> QCoro::Task<> {
        if (session) [[maybe_unused]]
            const Result<void> reloaded = co_await session->reload();
    };
    catchUp(QPointer<Session>(&m_session));
}

void LiveUpdates::setWindowShown(bool shown) { m_devices->setWindowShown(shown); }

void LiveUpdates::openNotified(quint32 notification)
{
    m_navigation.navigate(m_notifiedPages->pageOf(notification));
}
