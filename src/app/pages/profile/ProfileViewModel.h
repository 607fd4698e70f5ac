#pragma once

#include "app/core/RootController.h"
#include "service/Failure.h"
#include "service/LocalSettings.h"
#include "service/Result.h"

#include <QCoroQmlTask>
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQmlIntegration>
#include <functional>
#include <optional>

class WorkspaceStore;

// What the profile page hands its requests to; each may fail.
struct ProfileActions {
    std::function<QCoro::Task<Result<void>>()> requestPasswordReset;
    std::function<QCoro::Task<Result<void>>()> logout;
    // current password, delete solely managed organisations
    std::function<QCoro::Task<Result<void>>(QString, bool)> deleteAccount;
    // a checked address, or nullopt for the built-in default
    std::function<QCoro::Task<Result<void>>(std::optional<QString>)> saveServer;
    // The red toast, for the requests that have no place on the page.
    std::function<void(const Failure &)> showError;
    QString serverAddress;
    QString defaultServerAddress;
    // The local notification level: read once, written on each choice.
    std::function<NotificationLevel()> notificationLevel;
    std::function<void(NotificationLevel)> saveNotificationLevel;
    // "Im Hintergrund weiterlaufen": offered only where the host has a tray.
    bool backgroundAvailable = false;
    std::function<bool()> runsInBackground;
    std::function<void(bool)> saveRunInBackground;

    static ProfileActions of(RootController *controller);
};

// State and rules of the profile page: the tab, the account's deletion
// form and the server-address form. Lives as long as the page, so switching
// tabs keeps a half-filled form and opening the page again starts over.
class ProfileViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(RootController *controller READ controller WRITE setController NOTIFY controllerChanged)
    // "account" (default), "organizations" or "advanced".
    Q_PROPERTY(Tab tab READ tab WRITE setTab NOTIFY tabChanged)

    Q_PROPERTY(QString displayName READ displayName NOTIFY userChanged)
    Q_PROPERTY(QString email READ email NOTIFY userChanged)
    Q_PROPERTY(QString emailStatus READ emailStatus NOTIFY userChanged)

    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY deletionChanged)
    Q_PROPERTY(QString confirmation READ confirmation WRITE setConfirmation NOTIFY deletionChanged)
    Q_PROPERTY(bool deleteOwnedOrganizations READ deleteOwnedOrganizations WRITE setDeleteOwnedOrganizations
                   NOTIFY deletionChanged)
    Q_PROPERTY(bool deleting READ deleting NOTIFY deletionChanged)
    Q_PROPERTY(QString deletionError READ deletionError NOTIFY deletionChanged)
    Q_PROPERTY(bool canDelete READ canDelete NOTIFY deletionChanged)

    Q_PROPERTY(QString serverAddress READ serverAddress WRITE setServerAddress NOTIFY serverChanged)
    Q_PROPERTY(QString serverError READ serverError NOTIFY serverChanged)
    Q_PROPERTY(QString defaultServerAddress READ defaultServerAddress NOTIFY controllerChanged)

    // The "Benachrichtigungen" choice: an index into notificationOptions
    // (all warning and critical alerts, critical only, none).
    Q_PROPERTY(
        int notificationLevel READ notificationLevel WRITE setNotificationLevel NOTIFY notificationsChanged)
    Q_PROPERTY(QStringList notificationOptions READ notificationOptions CONSTANT)
    // "Im Hintergrund weiterlaufen": shown only where a tray exists.
    Q_PROPERTY(bool backgroundAvailable READ backgroundAvailable NOTIFY backgroundChanged)
    Q_PROPERTY(bool runInBackground READ runInBackground WRITE setRunInBackground NOTIFY backgroundChanged)

public:
    // The tabs, in the tab strip's order.
    enum class Tab { Account, Organizations, Advanced };
    Q_ENUM(Tab)

    static constexpr auto DeletionFallback = "Das Konto konnte nicht gelöscht werden.";
    static constexpr auto AddressFallback = "Die Server-Adresse ist ungültig.";

    explicit ProfileViewModel(QObject *parent = nullptr);
    ProfileViewModel(ProfileActions actions, WorkspaceStore *store, QObject *parent = nullptr);

    RootController *controller() const { return m_controller; }
    void setController(RootController *controller);

    Tab tab() const { return m_tab; }
    void setTab(Tab tab);

    QString displayName() const;
    QString email() const;
    QString emailStatus() const;

    QString password() const { return m_password; }
    QString confirmation() const { return m_confirmation; }
    bool deleteOwnedOrganizations() const { return m_deleteOwned; }
    bool deleting() const { return m_deleting; }
    QString deletionError() const { return m_deletionError; }
    bool canDelete() const;
    void setPassword(const QString &value);
    void setConfirmation(const QString &value);
    void setDeleteOwnedOrganizations(bool value);

    QString serverAddress() const { return m_serverAddress; }
    QString serverError() const { return m_serverError; }
    QString defaultServerAddress() const { return m_actions.defaultServerAddress; }
    void setServerAddress(const QString &value);

    int notificationLevel() const { return static_cast<int>(m_notificationLevel); }
    void setNotificationLevel(int index);
    static QStringList notificationOptions();

    bool backgroundAvailable() const { return m_actions.backgroundAvailable; }
    bool runInBackground() const { return m_runInBackground; }
    void setRunInBackground(bool on);

    // The requests; the page awaits them only to know when they end.
    Q_INVOKABLE QCoro::QmlTask requestPasswordReset();
    Q_INVOKABLE QCoro::QmlTask logout();
    Q_INVOKABLE QCoro::QmlTask deleteAccount();
    Q_INVOKABLE QCoro::QmlTask saveServer();
    Q_INVOKABLE QCoro::QmlTask useDefaultServer();

    // The awaitable forms (tests).
    QCoro::Task<Result<void>> sendPasswordReset();
    QCoro::Task<Result<void>> signOut();
    QCoro::Task<Result<void>> sendDeletion();
    QCoro::Task<Result<void>> sendServer(bool useDefault);

Q_SIGNALS:
    void controllerChanged();
    void tabChanged();
    void userChanged();
    void deletionChanged();
    void serverChanged();
    void notificationsChanged();
    void backgroundChanged();

private:
    void attach(ProfileActions actions, WorkspaceStore *store);
    void setServerError(const QString &text);

    QPointer<RootController> m_controller;
    QPointer<WorkspaceStore> m_store;
    ProfileActions m_actions;
    Tab m_tab = Tab::Account;
    QString m_password;
    QString m_confirmation;
    bool m_deleteOwned = false;
    bool m_deleting = false;
    QString m_deletionError;
    QString m_serverAddress;
    QString m_serverError;
    NotificationLevel m_notificationLevel = NotificationLevel::All;
    bool m_runInBackground = false;
};
