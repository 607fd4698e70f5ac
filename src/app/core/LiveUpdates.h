#pragma once

#include "app/core/FollowedRecords.h"
#include "app/core/PageCatalogue.h"

#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QtQmlIntegration>
#include <chrono>
#include <memory>

class AlertWatcher;
class ApiClient;
class ConnectionState;
class DeviceRefresher;
class LocalSettings;
class Navigation;
class Notifier;
class RecordFollower;
class QTimer;
class Session;
class WorkspaceStore;

// What keeps the shown organisation current between the operator's own
// actions: the alert watcher, the follower of reports and remote actions
// under way and the refresher of the devices. They run exactly while the
// session has a client and a Workspace; a new client or a new organisation
// starts them anew.
//
// A report or action this console requested or approved is remembered until
// it ends (in the demo, a queued action is carried out one period later); its end (however the Workspace
// learns of it) raises one desktop notification, unless the profile turned notifications off. A click on a
// notification opens the page of the last one raised.
//
// The pollers' outcomes make the connection state: after a failed poll they
// wait longer each time; the first poll answered again catches up with one
// reload of the Workspace.
class LiveUpdates : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Die Aktualisierung wird vom Controller bereitgestellt.")

    Q_PROPERTY(ConnectionState *connection READ connection CONSTANT)
    Q_MOC_INCLUDE("app/core/ConnectionState.h")

public:
    LiveUpdates(Session &session, WorkspaceStore &store, Navigation &navigation, Notifier &notifier,
                LocalSettings &settings, QObject *parent = nullptr);
    ~LiveUpdates() override;

    // The pollers (tests shorten their periods and follow their polls).
    AlertWatcher &alertWatcher() const { return *m_watcher; }
    RecordFollower &follower() const { return *m_follower; }
    DeviceRefresher &deviceRefresher() const { return *m_devices; }
    ConnectionState *connection() const { return m_connection; }
    bool alertWatcherRunning() const;
    // The pollers' period from their next start.
    void setPeriod(std::chrono::milliseconds period);

    // A record this console requested or approved in the organisation; one
    // that is not under way (a report generated at once) is not followed.
    void follow(FollowedRecords::Kind kind, const QString &organizationId, const QJsonObject &record);
    bool isFollowing(const QString &recordId) const { return m_followed.contains(recordId); }
    // Opens the page of a notification this console raised, by the number
    // the host gave it (the alerts page for one it does not know).
    void openNotified(quint32 notification);
    // Whether the window is on the screen (the host tells); hidden in the
    // tray, no device is shown and none is refreshed.
    void setWindowShown(bool shown);

private:
    class PageNotifier;
    // The page of each of the latest notifications, by number.
    struct NotifiedPages {
        QList<std::pair<quint32, Pages::Page>> pages;
        void note(quint32 notification, Pages::Page page);
        Pages::Page pageOf(quint32 notification) const;
    };
    // Starts, stops or restarts the pollers for the current client and organisation.
    void sync();
    // The demo's agent: carries out the followed actions that are queued.
    void carryOutDemoActions();
    // Raises the notices of followed records the newest Workspace shows ended.
    void noticeEnded();
    // One poll's outcome: the connection state, the pollers' wait, the catch-up.
    void notePoll(bool succeeded);

    Session &m_session;
    WorkspaceStore &m_store;
    Navigation &m_navigation;
    LocalSettings &m_settings;
    std::shared_ptr<NotifiedPages> m_notifiedPages;
    std::unique_ptr<PageNotifier> m_alertNotifier;
    std::unique_ptr<PageNotifier> m_recordNotifier;
    AlertWatcher *m_watcher; // child objects
    RecordFollower *m_follower;
    DeviceRefresher *m_devices;
    ConnectionState *m_connection;
    // Client and organisation the pollers run for (to tell when to restart).
    std::weak_ptr<ApiClient> m_watchedClient;
    QString m_watchedOrganizationId;
    QHash<QString, FollowedRecords::Kind> m_followed; // record id -> its list
    QTimer *m_demoAgent; // child object
};
