#pragma once

#include "app/core/AccountRequests.h"
#include "app/core/AppServices.h"
#include "service/LocalSettings.h"
#include "service/Result.h"
#include "service/Workspace.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQmlIntegration>
#include <memory>
#include <optional>

class ApiClient;
class Navigation;
class Toasts;
class WorkspaceStore;

// The session: the service client (or none), sign-in and everything before
// it, organisation creation and switching, sign-out, the account and the
// server address. Decides the screen from the client, the Workspace and the
// first load. What keeps the Workspace current while signed in is LiveUpdates.
//
// Failures of the session actions are returned unchanged; the screens and
// forms show them (no error toast).
class Session : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Die Sitzung wird vom Controller bereitgestellt.")

    Q_PROPERTY(Screen screen READ screen NOTIFY screenChanged)
    // Progress of the load behind "loading": requests finished / requests started.
    Q_PROPERTY(int loadingDone READ loadingDone NOTIFY loadingProgressChanged)
    Q_PROPERTY(int loadingStarted READ loadingStarted NOTIFY loadingProgressChanged)
    // A Workspace without a client: every action takes its demo branch.
    Q_PROPERTY(bool demo READ isDemo NOTIFY sessionChanged)
    // A service client exists (signed in, with or without organisation).
    Q_PROPERTY(bool signedIn READ isSignedIn NOTIFY sessionChanged)
    // The address the console was started with; the sign-in screen reads its
    // path and `token`. Changed by sign-out, an accepted invitation and a
    // finished verification.
    Q_PROPERTY(QUrl startAddress READ startAddress NOTIFY startAddressChanged)
    // The server address in use: the client's while signed in, else the stored one.
    Q_PROPERTY(QString serverAddress READ serverAddress NOTIFY serverAddressChanged)
    // Built-in default server address (profile hint, enrolment command).
    Q_PROPERTY(QString defaultServerAddress READ defaultServerAddress CONSTANT)
    // Why resuming the stored session failed, or why the service ended the
    // running one ("" when neither happened): the sign-in screen shows it.
    Q_PROPERTY(QString resumeError READ resumeError NOTIFY resumeErrorChanged)
    // The account of a session the service ended: the sign-in form starts
    // with it ("" otherwise).
    Q_PROPERTY(QString endedSessionEmail READ endedSessionEmail NOTIFY resumeErrorChanged)

public:
    Session(AppServices services, QUrl startAddress, WorkspaceStore &store, Navigation &navigation,
            Toasts &toasts, QObject *parent = nullptr);
    ~Session() override;

    static QUrl defaultStartAddress();
    // The start address from the command line: the first argument after the
    // program name as a URL (a bare path such as "/accept-invitation?token=x"
    // counts too); "--demo" stands for "?demo=1"; none gives the default.
    static QUrl startAddressFromArguments(const QStringList &arguments);
    // The same for that one argument ("" for none). A link handed over by a
    // later start is read by this too, so both take a link alike.
    static QUrl startAddressOf(const QString &argument);

    std::shared_ptr<ApiClient> client() const { return m_client; }
    // What the window shows: the sign-in form, the creation of a first
    // organisation, the first load (also of a stored session), the shell.
    enum class Screen { SignIn, CreateOrganization, Loading, Shell };
    Q_ENUM(Screen)
    Screen screen() const;
    int loadingDone() const { return m_loadingDone; }
    int loadingStarted() const { return m_loadingStarted; }
    bool isDemo() const;
    bool isSignedIn() const { return m_client != nullptr; }
    QUrl startAddress() const { return m_startAddress; }
    QString serverAddress() const;
    QString defaultServerAddress() const;
    QString resumeError() const { return m_resumeError; }
    QString endedSessionEmail() const { return m_endedSessionEmail; }
    // Which alerts notify (the profile's setting).
    NotificationLevel notificationLevel() const;
    void saveNotificationLevel(NotificationLevel level);
    // Whether the host can keep the console running in a tray (it tells at
    // start-up), and the operator's choice to do so.
    bool backgroundAvailable() const { return m_backgroundAvailable; }
    void setBackgroundAvailable(bool available) { m_backgroundAvailable = available; }
    bool runsInBackground() const;
    void saveRunInBackground(bool on);

    // Opens the demo organisation (only without a client).
    Q_INVOKABLE void openDemo();
    // A link handed to the running console (a later start with a
    // verification, reset or invitation address): becomes the start address
    // and the sign-in screen opens afresh on it. While a session or the demo
    // is open the link is not taken and the error toast says why. Returns
    // whether it was taken; an address that is no such link is ignored.
    bool openLink(const QUrl &address);
    // A verification link has done its work: the start address becomes "/",
    // so that a later sign-out does not show the verification again.
    Q_INVOKABLE void forgetStartLink();
    // The organisation switcher: switches and raises the error toast when
    // the load fails (the switcher has no place of its own for it).
    Q_INVOKABLE void chooseOrganization(const QString &organizationId);

    // Resumes the session of a stored refresh token when the start address
    // is neither the demo nor a link: renews the access token, loads the
    // Workspace and shows the shell (or the creation screen). Only a token
    // issued by the server the settings name now is used; any other (or one
    // stored without its server) is forgotten locally, unsent. A refused
    // token (401) is forgotten without an error; any other failure keeps the
    // token and shows the sign-in screen with the error.
    QCoro::Task<Result<void>> resume();

    QCoro::Task<Result<void>> login(QString email, QString password, QString mfaCode = {});
    // Registration, password reset and verification, before any session.
    AccountRequests &accounts() { return m_accounts; }
    QCoro::Task<Result<void>> createOrganization(QString name);
    QCoro::Task<Result<void>> switchOrganization(QString organizationId);
    // Loads the current organisation's Workspace again and puts it in place
    // (the demo has nothing to reload: succeeds at once).
    QCoro::Task<Result<void>> reload();
    // The profile's password change: a reset mail to the user's address.
    QCoro::Task<Result<void>> requestPasswordReset();
    QCoro::Task<Result<void>> logout();
    QCoro::Task<Result<void>> deleteAccount(QString password, bool deleteOwnedOrganizations);
    // nullopt forgets the stored address (the default applies); then signs out.
    QCoro::Task<Result<void>> saveServer(std::optional<QString> address);

Q_SIGNALS:
    void screenChanged();
    void loadingProgressChanged();
    void sessionChanged();
    // The client was replaced, dropped or given (also without any other change).
    void clientChanged();
    void startAddressChanged();
    // A handed-over link replaced the start address: the sign-in screen is
    // made afresh, so that its mode follows the link.
    void linkOpened();
    void serverAddressChanged();
    void resumeErrorChanged();

private:
    // A new short-lived client from the stored server address.
    Result<std::shared_ptr<ApiClient>> makeClient() const;
    // Keeps the client, loads the remembered organisation and shows the
    // shell; an account without organisation keeps its client for the
    // creation screen; any other failure drops the client again.
    QCoro::Task<Result<void>> startSession(std::shared_ptr<ApiClient> client);
    // Puts a loaded Workspace in place and remembers its organisation.
    void adopt(const Workspace &workspace);
    void setClient(std::shared_ptr<ApiClient> client);
    void setLoading(bool loading);
    void setLoadingProgress(int done, int started);
    void setResumeError(const QString &text, const QString &email = {});
    // The service refused to renew the session of `client`: back to the
    // sign-in form with the account and why (the token is already forgotten).
    void endRejectedSession(const std::shared_ptr<ApiClient> &client);
    void replaceStartAddress(const QUrl &address);
    // Sign-out's end: the address loses its query first (so no screen built
    // on the way reads a used link), then client and Workspace go together.
    void endSession();
    // Emits what changed of the derived state since it was last seen.
    void refresh();

    AppServices m_services;
    AccountRequests m_accounts;
    QUrl m_startAddress;
    WorkspaceStore &m_store;
    Navigation &m_navigation;
    Toasts &m_toasts;
    std::shared_ptr<ApiClient> m_client;
    bool m_loading = false;
    int m_loadingDone = 0;
    int m_loadingStarted = 0;
    QString m_resumeError;
    QString m_endedSessionEmail;
    // The account signed in with, for the form after a rejected session.
    QString m_accountEmail;
    bool m_backgroundAvailable = false;

    // The derived state as last announced.
    struct Seen {
        Screen screen = Screen::SignIn;
        bool demo = false;
        bool signedIn = false;
        QString serverAddress;
    } m_seen;
};
