#pragma once

#include "JsonBody.h"
#include "Result.h"
#include "Workspace.h"

#include <QCoroQmlTask>
#include <QCoroTask>
#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

class AlertWatcher;
class ApiClient;
class HttpTransport;
class LocalSettings;
class Notifier;
class ReportExport;
class TokenStore;

// What the controller needs from outside. All of them must outlive it.
struct RootControllerServices {
    HttpTransport &transport;     // every client's way to the network
    TokenStore &tokens;           // refresh token of the session (over the credential store)
    LocalSettings &settings;      // server address and remembered organisation
    Notifier &notifier;           // desktop notifications of the alert watcher
    ReportExport &reportExport;   // save / share-or-save of report PDFs
};

// The top of the interface. Owns the session (the API client, or none), the
// Workspace (replaced as a whole, never changed in place), the current page,
// the selected device and the two toasts, decides which screen is shown, and
// carries out every user action against the service or, in the demo, against
// the local builders. Runs the alert watcher while a client and a Workspace
// exist.
//
// Two faces:
//  - C++ (view models): the callbacks named `on...` are coroutines giving
//    `QCoro::Task<Result<T>>`; a failure is passed unchanged.
//  - QML: for every asynchronous callback a Q_INVOKABLE wrapper (the name
//    without "on", lower-case first; `onRegister` is `registerAccount`) returning a `QCoro::QmlTask` that
//    resolves to {ok: bool, message: string, value: ...}. `message` is the
//    failure's own text by the error text rule, or "" when the failure carries
//    none (the view then shows its fallback, see `errorText`). Navigation is
//    synchronous and has the same name in both faces.
//
// Row and dialog actions (the record actions) that fail also raise the red
// error toast (the shell shows it); the session actions do not: their screens
// and forms show failures themselves or, by design, not at all.
//
// The shell reads its data (organisation, switcher, badge, profile card)
// straight from the properties below; there is no separate shell view model.
// Pages read the Workspace through `workspace()` and `workspaceChanged`.
class RootController : public QObject
{
    Q_OBJECT

    // --- screen and session ---------------------------------------------------
    // "signIn", "createOrganization", "loading" (first load after sign-in) or "shell".
    Q_PROPERTY(QString screen READ screen NOTIFY screenChanged)
    // Progress of the load behind "loading": requests finished / requests started.
    Q_PROPERTY(int loadingDone READ loadingDone NOTIFY loadingProgressChanged)
    Q_PROPERTY(int loadingStarted READ loadingStarted NOTIFY loadingProgressChanged)
    // A Workspace without a client: every action takes its demo branch.
    Q_PROPERTY(bool demo READ isDemo NOTIFY sessionChanged)
    // A service client exists (signed in, with or without organisation).
    Q_PROPERTY(bool signedIn READ isSignedIn NOTIFY sessionChanged)
    Q_PROPERTY(bool hasWorkspace READ hasWorkspace NOTIFY workspaceChanged)
    // The address the console was started with (first command-line argument);
    // the sign-in screen reads its path and `token`. Changed by sign-out and by
    // accepting an invitation.
    Q_PROPERTY(QUrl startAddress READ startAddress NOTIFY startAddressChanged)
    // The server address in use: the client's while signed in, else the stored one.
    Q_PROPERTY(QString serverAddress READ serverAddress NOTIFY serverAddressChanged)
    // Built-in default server address (profile hint, enrolment command).
    Q_PROPERTY(QString defaultServerAddress READ defaultServerAddress CONSTANT)

    // --- navigation --------------------------------------------------------------
    // Current page key: overview, devices, alerts, actions, reports, profile.
    Q_PROPERTY(QString page READ page NOTIFY pageChanged)
    // Keys of the sidebar's navigation items, in order (profile has none).
    Q_PROPERTY(QStringList navigationPages READ navigationPages CONSTANT)
    // The device chosen on the overview or devices page ("" when none).
    Q_PROPERTY(QString selectedDeviceId READ selectedDeviceId NOTIFY selectedDeviceChanged)
    // The selected device when the Workspace has it, else its first device, else "".
    Q_PROPERTY(QString effectiveDeviceId READ effectiveDeviceId NOTIFY effectiveDeviceChanged)

    // --- toasts ----------------------------------------------------------------
    // Green confirmation message, "" when none; removed 2600 ms after it was set.
    Q_PROPERTY(QString toast READ toast NOTIFY toastChanged)
    // Red failure message of a row or dialog action, "" when none; own 2600 ms timer.
    Q_PROPERTY(QString errorToast READ errorToast NOTIFY errorToastChanged)

    // --- what the shell shows (all read from the newest Workspace) --------------
    Q_PROPERTY(QString organizationId READ organizationId NOTIFY workspaceChanged)
    Q_PROPERTY(QString organizationName READ organizationName NOTIFY workspaceChanged)
    // [{id, name}] in the Workspace's order, for the organisation switcher.
    Q_PROPERTY(QVariantList organizations READ organizations NOTIFY workspaceChanged)
    // Index of the loaded organisation in `organizations` (-1 when absent).
    Q_PROPERTY(int organizationIndex READ organizationIndex NOTIFY workspaceChanged)
    // The switcher is shown only with two or more organisations.
    Q_PROPERTY(bool organizationSwitcherVisible READ organizationSwitcherVisible NOTIFY workspaceChanged)
    // Alerts with status `open` (the badge of "Ereignisse"; hidden at 0).
    Q_PROPERTY(int openAlertCount READ openAlertCount NOTIFY workspaceChanged)
    Q_PROPERTY(QString userDisplayName READ userDisplayName NOTIFY workspaceChanged)
    Q_PROPERTY(QString userEmail READ userEmail NOTIFY workspaceChanged)
    // Initials of the display name for the avatar (at most two capitals).
    Q_PROPERTY(QString userInitials READ userInitials NOTIFY workspaceChanged)
    // The signed-in User record as a map (profile page), {} without Workspace.
    Q_PROPERTY(QVariantMap user READ user NOTIFY workspaceChanged)

public:
    static constexpr int DefaultToastMs = 2600;

    RootController(RootControllerServices services, QUrl startAddress, QObject *parent = nullptr);
    ~RootController() override;

    // The start address from the command line: the first argument after the
    // program name as a URL (a bare path such as "/accept-invitation?token=x"
    // counts too); "--demo" stands for "?demo=1"; none gives the default.
    static QUrl startAddressFromArguments(const QStringList &arguments);
    static QUrl defaultStartAddress();

    // --- state (C++) -----------------------------------------------------------
    WorkspacePtr workspace() const { return m_workspace; }
    std::shared_ptr<ApiClient> client() const { return m_client; }
    QString screen() const;
    int loadingDone() const { return m_loadingDone; }
    int loadingStarted() const { return m_loadingStarted; }
    bool isDemo() const { return m_workspace && !m_client; }
    bool isSignedIn() const { return m_client != nullptr; }
    bool hasWorkspace() const { return m_workspace != nullptr; }
    QUrl startAddress() const { return m_startAddress; }
    QString serverAddress() const;
    QString defaultServerAddress() const;
    QString page() const { return m_page; }
    QStringList navigationPages() const;
    QString selectedDeviceId() const { return m_selectedDeviceId; }
    QString effectiveDeviceId() const;
    QString toast() const { return m_toast; }
    QString errorToast() const { return m_errorToast; }
    QString organizationId() const;
    QString organizationName() const;
    QVariantList organizations() const;
    int organizationIndex() const;
    bool organizationSwitcherVisible() const;
    int openAlertCount() const;
    QString userDisplayName() const;
    QString userEmail() const;
    QString userInitials() const;
    QVariantMap user() const;
    bool alertWatcherRunning() const;
    // The controller's alert watcher (tests shorten its period and follow its polls).
    AlertWatcher &alertWatcher() const { return *m_watcher; }

    // Lifetime of each toast (tests shorten it).
    void setToastDuration(int ms) { m_toastMs = ms; }
    int toastDuration() const { return m_toastMs; }

    // --- navigation (C++ and QML) ----------------------------------------------
    Q_INVOKABLE void onNavigate(const QString &page);        // sets the page
    Q_INVOKABLE void onOpenDevice(const QString &deviceId);  // selects the device, page `devices`
    Q_INVOKABLE void onOpenAlerts();                          // page `alerts`
    Q_INVOKABLE void onSelect(const QString &deviceId);      // selects the device
    Q_INVOKABLE void closeToast();                           // the toast's close button
    Q_INVOKABLE void closeErrorToast();                      // the error toast's close button
    Q_INVOKABLE void onDemo();                               // opens the demo organisation
    // The text a view shows for a failed outcome map: its message, else the fallback.
    Q_INVOKABLE static QString errorText(const QVariantMap &outcome, const QString &fallback);

    // --- record actions (C++) ----------------------------------------------------
    // Without a Workspace each does nothing and succeeds (except registration codes).
    QCoro::Task<Result<void>> onModuleToggle(QJsonObject module, bool enabled);
    QCoro::Task<Result<void>> onAcknowledge(QJsonObject alert);
    QCoro::Task<Result<void>> onUpdateMember(QString memberId, QString roleId, QString status);
    QCoro::Task<Result<void>> onInviteMember(QString email, QString roleId);
    QCoro::Task<Result<void>> onRevokeInvitation(QString invitationId);
    QCoro::Task<Result<void>> onRemoveMember(QString memberId);
    QCoro::Task<Result<void>> onRename(QString name);
    // The IssuedRegistrationCode ({id, code, prefix, expires_at}), shown once.
    QCoro::Task<Result<QJsonObject>> onCreateRegistrationCode(QString deviceName);
    QCoro::Task<Result<void>> onRevokeRegistrationCode(QString codeId);
    QCoro::Task<Result<void>> onGenerate(JsonBody reportRequest);
    QCoro::Task<Result<void>> onDownload(QJsonObject report, bool share);
    QCoro::Task<Result<void>> onCreateSchedule(JsonBody scheduleRequest);
    QCoro::Task<Result<void>> onToggleSchedule(QJsonObject schedule);
    // `onCreate` of the remote actions page.
    QCoro::Task<Result<void>> onCreateRemoteAction(JsonBody actionRequest);
    QCoro::Task<Result<void>> onApprove(QJsonObject action);
    QCoro::Task<Result<void>> onCancel(QJsonObject action);

    // --- session actions (C++) ---------------------------------------------------
    QCoro::Task<Result<void>> onLogin(QString email, QString password, QString mfaCode = {});
    QCoro::Task<Result<QJsonObject>> onRegister(QString email, QString password, QString displayName);
    QCoro::Task<Result<void>> onForgotPassword(QString email);
    QCoro::Task<Result<void>> onResetPassword(QString token, QString newPassword);
    QCoro::Task<Result<QJsonObject>> onVerifyEmail(QString token);
    QCoro::Task<Result<void>> onResendVerification(QString email);
    // `onCreate` of the organisation-creation screen.
    QCoro::Task<Result<void>> onCreateOrganization(QString name);
    QCoro::Task<Result<void>> onSwitchOrganization(QString organizationId);
    QCoro::Task<Result<void>> onRequestPasswordReset();
    QCoro::Task<Result<void>> onLogout();
    QCoro::Task<Result<void>> onDeleteAccount(QString password, bool deleteOwnedOrganizations);
    // nullopt forgets the stored address (the default applies); then signs out.
    QCoro::Task<Result<void>> onSaveServer(std::optional<QString> address);

    // --- QML wrappers: each resolves to {ok, message, value} ---------------------
    Q_INVOKABLE QCoro::QmlTask moduleToggle(const QVariantMap &module, bool enabled);
    Q_INVOKABLE QCoro::QmlTask acknowledge(const QVariantMap &alert);
    Q_INVOKABLE QCoro::QmlTask updateMember(const QString &memberId, const QString &roleId,
                                            const QString &status);
    Q_INVOKABLE QCoro::QmlTask inviteMember(const QString &email, const QString &roleId);
    Q_INVOKABLE QCoro::QmlTask revokeInvitation(const QString &invitationId);
    Q_INVOKABLE QCoro::QmlTask removeMember(const QString &memberId);
    Q_INVOKABLE QCoro::QmlTask rename(const QString &name);
    Q_INVOKABLE QCoro::QmlTask createRegistrationCode(const QString &deviceName); // value: issued code
    Q_INVOKABLE QCoro::QmlTask revokeRegistrationCode(const QString &codeId);
    // Request maps lose their member order; view models that care use the C++ face.
    Q_INVOKABLE QCoro::QmlTask generate(const QVariantMap &reportRequest);
    Q_INVOKABLE QCoro::QmlTask download(const QVariantMap &report, bool share);
    Q_INVOKABLE QCoro::QmlTask createSchedule(const QVariantMap &scheduleRequest);
    Q_INVOKABLE QCoro::QmlTask toggleSchedule(const QVariantMap &schedule);
    Q_INVOKABLE QCoro::QmlTask createRemoteAction(const QVariantMap &actionRequest);
    Q_INVOKABLE QCoro::QmlTask approve(const QVariantMap &action);
    Q_INVOKABLE QCoro::QmlTask cancel(const QVariantMap &action);
    Q_INVOKABLE QCoro::QmlTask login(const QString &email, const QString &password,
                                     const QString &mfaCode = {});
    Q_INVOKABLE QCoro::QmlTask registerAccount(const QString &email, const QString &password,
                                               const QString &displayName); // value: the User
    Q_INVOKABLE QCoro::QmlTask forgotPassword(const QString &email);
    Q_INVOKABLE QCoro::QmlTask resetPassword(const QString &token, const QString &newPassword);
    Q_INVOKABLE QCoro::QmlTask verifyEmail(const QString &token);
    Q_INVOKABLE QCoro::QmlTask resendVerification(const QString &email);
    Q_INVOKABLE QCoro::QmlTask createOrganization(const QString &name);
    Q_INVOKABLE QCoro::QmlTask switchOrganization(const QString &organizationId);
    Q_INVOKABLE QCoro::QmlTask requestPasswordReset();
    Q_INVOKABLE QCoro::QmlTask logout();
    Q_INVOKABLE QCoro::QmlTask deleteAccount(const QString &password, bool deleteOwnedOrganizations);
    // An empty address means "Standard verwenden".
    Q_INVOKABLE QCoro::QmlTask saveServer(const QString &address);

Q_SIGNALS:
    void screenChanged();
    void loadingProgressChanged();
    void sessionChanged();
    void workspaceChanged();
    void startAddressChanged();
    void serverAddressChanged();
    void pageChanged();
    void selectedDeviceChanged();
    void effectiveDeviceChanged();
    void toastChanged();
    void errorToastChanged();

private:
    using Change = std::function<Workspace(const Workspace &)>;

    // Rule for every change of a record: it applies to the newest Workspace at
    // the moment of the change; with no Workspace left it is dropped. Returns
    // whether it was applied.
    bool applyChange(Change change);
    // The same, but only while the newest Workspace still belongs to the given
    // organisation: a result of one organisation never lands in another.
    bool applyChangeFor(const QString &organizationId, Change change);

    // The record of a record action: from the service through `live` while a
    // client exists (a failure raises the error toast), else from `demo`.
    template<typename T>
    static QCoro::Task<Result<T>> obtain(QPointer<RootController> self,
                                         std::function<QCoro::Task<Result<T>>(ApiClient &)> live,
                                         std::function<Result<T>()> demo);
    // Raises the error toast for a failed outcome and gives its failure.
    template<typename T>
    Result<void> actionFailed(const Result<T> &outcome);
    // Applies a record action's change to the newest Workspace of the
    // organisation and, when it landed, shows the toast (none when empty).
    void confirm(const QString &organizationId, Change change, const QString &toast);
    // A record action that yields one record: `obtain` it, then, with the
    // controller still there, apply `change` for it with the toast `toastFor` it.
    using RecordChange = std::function<Workspace(const Workspace &, const QJsonObject &)>;
    QCoro::Task<Result<void>> recordAction(QString organizationId,
                                           std::function<QCoro::Task<Result<QJsonObject>>(ApiClient &)> live,
                                           std::function<Result<QJsonObject>()> demo, RecordChange change,
                                           std::function<QString(const QJsonObject &)> toastFor);
    // A record action without a record (demo: always done): the same with a fixed change.
    QCoro::Task<Result<void>> plainAction(QString organizationId,
                                          std::function<QCoro::Task<Result<void>>(ApiClient &)> live, Change change,
                                          QString toast);

    void setWorkspace(WorkspacePtr workspace);
    void setClient(std::shared_ptr<ApiClient> client);
    void setPage(const QString &page);
    void setSelectedDevice(const QString &deviceId);
    void setLoading(bool loading);
    void setLoadingProgress(int done, int started);
    void replaceStartAddress(const QUrl &address);
    void showToast(const QString &text);
    void showErrorToast(const Failure &failure);
    // The derived properties before a change, to emit exactly what changed.
    struct Observed {
        QString screen;
        QString effectiveDevice;
        bool demo = false;
        bool signedIn = false;
        QString serverAddress;
    };
    Observed observe() const;
    void notifyDerived(const Observed &before);

    // Starts, stops or restarts the alert watcher for the current client and organisation.
    void syncAlertWatcher();

    // A new short-lived client from the stored server address.
    Result<std::shared_ptr<ApiClient>> makeClient() const;
    // Drops Workspace and client and resets the address to its path (sign-out's end).
    void endSession();

    // Wraps a C++ outcome for QML.
    template<typename T>
    static QCoro::Task<QVariant> toQml(QCoro::Task<Result<T>> task);

    RootControllerServices m_services;
    QUrl m_startAddress;
    WorkspacePtr m_workspace;
    std::shared_ptr<ApiClient> m_client;
    QString m_page = QStringLiteral("overview");
    QString m_selectedDeviceId;
    QString m_toast;
    QString m_errorToast;
    int m_toastMs = DefaultToastMs;
    bool m_loading = false;
    int m_loadingDone = 0;
    int m_loadingStarted = 0;

    AlertWatcher *m_watcher = nullptr; // child object, one per controller
    // Client and organisation the watcher runs for (to tell when to restart).
    std::weak_ptr<ApiClient> m_watchedClient;
    QString m_watchedOrganizationId;
};
