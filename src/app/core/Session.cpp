#include "app/core/Session.h"
#include "service/Logging.h"

#include "app/core/ErrorText.h"
#include "app/core/Navigation.h"
#include "app/core/StartAddress.h"
#include "app/core/Toasts.h"
#include "app/core/WorkspaceStore.h"
#include "demo/DemoWorkspace.h"
#include "service/ApiClient.h"
#include "service/LocalSettings.h"
#include "service/Records.h"
#include "service/ServerAddress.h"
#include "service/TokenStore.h"

#include <QPointer>

namespace {

// The sign-in form's fallback: a failure without a message of its own.
QString requestFailedText() { return QStringLiteral("Die Anfrage ist fehlgeschlagen."); }

} // namespace

Session::Session(AppServices services, QUrl startAddress, WorkspaceStore &store, Navigation &navigation,
                 Toasts &toasts, QObject *parent)
    : QObject(parent), m_services(services), m_accounts(services), m_startAddress(std::move(startAddress)),
      m_store(store), m_navigation(navigation), m_toasts(toasts)
{
    connect(&m_store, &WorkspaceStore::workspaceChanged, this, &Session::refresh);
    // The demo start decides only the first Workspace; later addresses do not.
    if (StartAddress::isDemo(m_startAddress))
        m_store.replace(std::make_shared<const Workspace>(Demo::assembleDemoWorkspace()));
    m_seen = {screen(), isDemo(), isSignedIn(), serverAddress()};
}

Session::~Session() = default;

QUrl Session::defaultStartAddress() { return QUrl(QStringLiteral("tessivo-control:/")); }

QUrl Session::startAddressFromArguments(const QStringList &arguments)
{
    return StartAddress::fromArguments(arguments, defaultStartAddress());
}

QUrl Session::startAddressOf(const QString &argument)
{
    return StartAddress::fromArgument(argument, defaultStartAddress());
}

// --- state ---------------------------------------------------------------------

Session::Screen Session::screen() const
{
    if (m_store.hasWorkspace())
        return Screen::Shell;
    // Loading without a client: the stored session is being renewed.
    if (m_loading)
        return Screen::Loading;
    if (m_client)
        return Screen::CreateOrganization;
    return Screen::SignIn;
}

bool Session::isDemo() const { return m_store.hasWorkspace() && !m_client; }

QString Session::serverAddress() const
{
    return m_client ? m_client->baseUrl() : m_services.settings.serverAddress();
}

QString Session::defaultServerAddress() const { return LocalSettings::defaultServerAddress(); }

NotificationLevel Session::notificationLevel() const { return m_services.settings.notificationLevel(); }

void Session::saveNotificationLevel(NotificationLevel level)
{
    m_services.settings.saveNotificationLevel(level);
}

bool Session::runsInBackground() const { return m_services.settings.runsInBackground(); }

void Session::saveRunInBackground(bool on) { m_services.settings.saveRunInBackground(on); }

void Session::refresh()
{
    const Seen now{screen(), isDemo(), isSignedIn(), serverAddress()};
    const Seen before = std::exchange(m_seen, now);
    if (before.demo != now.demo || before.signedIn != now.signedIn)
        emit sessionChanged();
    if (before.serverAddress != now.serverAddress)
        emit serverAddressChanged();
    if (before.screen != now.screen)
        emit screenChanged();
}

void Session::setClient(std::shared_ptr<ApiClient> client)
{
    if (client == m_client)
        return;
    m_client = std::move(client);
    refresh();
    emit clientChanged();
}

void Session::setLoading(bool loading)
{
    if (loading == m_loading)
        return;
    m_loading = loading;
    m_loadingDone = 0;
    m_loadingStarted = 0;
    emit loadingProgressChanged();
    refresh();
}

void Session::setLoadingProgress(int done, int started)
{
    if (!m_loading || (done == m_loadingDone && started == m_loadingStarted))
        return;
    m_loadingDone = done;
    m_loadingStarted = started;
    emit loadingProgressChanged();
}

void Session::setResumeError(const QString &text, const QString &email)
{
    if (text == m_resumeError && email == m_endedSessionEmail)
        return;
    m_resumeError = text;
    m_endedSessionEmail = email;
    emit resumeErrorChanged();
}

void Session::endRejectedSession(const std::shared_ptr<ApiClient> &client)
{
    if (!client || m_client != client)
        return;
    const QString email = m_store.hasWorkspace() ? m_store.userEmail() : m_accountEmail;
    qCWarning(lcSession) << "session ended: the service refused to renew it";
    // Ending it stops the alert watcher with it; nothing is sent, as the
    // service has already forgotten the session.
    endSession();
    setResumeError(tr("Ihre Sitzung ist abgelaufen. Bitte melden Sie sich erneut an."), email);
}

void Session::replaceStartAddress(const QUrl &address)
{
    if (address == m_startAddress)
        return;
    m_startAddress = address;
    emit startAddressChanged();
}

bool Session::openLink(const QUrl &address)
{
    if (!StartAddress::isLink(address))
        return false;
    if (m_client || m_store.hasWorkspace() || m_loading) {
        m_toasts.showError(
            Failure::other(tr("Der Link kann erst geöffnet werden, wenn Sie sich abgemeldet haben.")));
        return false;
    }
    replaceStartAddress(address);
    emit linkOpened();
    return true;
}

void Session::forgetStartLink() { replaceStartAddress(StartAddress::rootOf(m_startAddress)); }

void Session::endSession()
{
    // Reloading the address must not open the demo or a link again, and no
    // screen built on the way may read the used link: a link's path without
    // its token would still open its form ("Neues Passwort").
    const QUrl plain = m_startAddress.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment);
    replaceStartAddress(StartAddress::isLinkPath(plain.path()) ? StartAddress::rootOf(plain) : plain);
    m_loading = false;
    // Client first without announcing it: with the Workspace gone next, the
    // screen goes from the shell straight to sign-in.
    m_client.reset();
    if (m_store.hasWorkspace())
        m_store.replace(nullptr);
    refresh();
    emit clientChanged();
}

void Session::adopt(const Workspace &workspace)
{
    m_services.settings.rememberOrganization(Records::id(workspace.organization));
    m_store.replace(std::make_shared<const Workspace>(workspace));
}

// --- sign-in and the screens before it ------------------------------------------------

void Session::openDemo()
{
    // Offered only on the sign-in screen; a live session never turns into the demo.
    if (m_client)
        return;
    m_store.replace(std::make_shared<const Workspace>(Demo::assembleDemoWorkspace()));
}

Result<std::shared_ptr<ApiClient>> Session::makeClient() const { return m_accounts.makeClient(); }

QCoro::Task<Result<void>> Session::resume()
{
    const QString path = m_startAddress.path();
    if (m_client || m_store.hasWorkspace() || StartAddress::isDemo(m_startAddress)
        || !(path.isEmpty() || path == QLatin1String("/")))
        co_return {};
    QPointer<Session> self(this);
    // Loading from the first moment: the form does not flash up before a
    // stored session takes over.
    setLoading(true);
    const Result<std::optional<StoredToken>> stored = co_await m_services.tokens.entry();
    if (!self)
        co_return {};
    if (!stored || !stored.value()) {
        // Without a readable token there is nothing to resume; the form says
        // what it needs when the user signs in.
        setLoading(false);
        co_return {};
    }
    const Result<std::shared_ptr<ApiClient>> made = makeClient();
    if (!made) {
        setLoading(false);
        setResumeError(errorText(made.failure(), requestFailedText()));
        co_return made.failure();
    }
    const std::shared_ptr<ApiClient> client = made.value();
    if (stored.value()->server != client->baseUrl()) {
        // Issued by another server than the one named now (or stored without
        // its server by an earlier version): it is never sent anywhere.
        qCInfo(lcSession) << "stored session not resumed: it belongs to another server";
        const Result<void> forgotten = co_await m_services.tokens.clear();
        if (self)
            setLoading(false);
        co_return forgotten;
    }
    const Result<bool> renewed = co_await client->refresh();
    if (!self)
        co_return {};
    if (!renewed || !renewed.value()) {
        setLoading(false);
        if (!renewed && renewed.failure().kind == Failure::Kind::Api && renewed.failure().status == 401)
            co_return {}; // the service no longer knows the token, which the client has forgotten: no error
        if (!renewed) {
            qCWarning(lcSession).noquote() << "resume failed:" << renewed.failure().message;
            setResumeError(errorText(renewed.failure(), requestFailedText()));
            co_return renewed.failure();
        }
        co_return {};
    }
    const Result<void> started = co_await startSession(client);
    if (self && !started)
        setResumeError(errorText(started.failure(), requestFailedText()));
    co_return started;
}

QCoro::Task<Result<void>> Session::startSession(std::shared_ptr<ApiClient> client)
{
    QPointer<Session> self(this);
    // The client is the session from here on; the first load shows progress.
    setLoading(true);
    const std::weak_ptr<ApiClient> rejected = client;
    client->setSessionRejectedHandler([self, rejected] {
        // After the client's refresh has run to its end, not inside it.
        QMetaObject::invokeMethod(
            self,
            [self, rejected] {
                if (self)
                    self->endRejectedSession(rejected.lock());
            },
            Qt::QueuedConnection);
    });
    setClient(client);
    // Arguments are named: temporaries inside a co_await expression are not
    // safe with this compiler (g++ 12 may destroy them twice).
    const LoadProgress progress = [self, client](int done, int started) {
        if (self && self->m_client == client)
            self->setLoadingProgress(done, started);
    };
    const std::optional<QString> remembered = m_services.settings.organizationId();
    const Result<Workspace> loaded = co_await client->loadWorkspace(remembered, progress);
    if (!self)
        co_return loaded.ok() ? Result<void>() : Result<void>(loaded.failure());
    // Signed out (or signed in anew) while loading: this load no longer counts.
    if (m_client != client)
        co_return {};
    // The loading screen gives way to the shell, the creation screen or the
    // sign-in screen directly, without passing through another one.
    if (loaded) {
        qCInfo(lcSession).noquote() << "signed in; organisation" << Records::id(loaded.value().organization);
        adopt(loaded.value());
        setLoading(false);
        co_return {};
    }
    // An account without organisation keeps its session for the creation screen.
    if (loaded.failure().kind == Failure::Kind::NoOrganization) {
        setLoading(false);
        co_return {};
    }
    qCWarning(lcSession).noquote() << "first load failed:" << loaded.failure().message;
    // Straight back to sign-in: the client goes before the loading ends.
    m_client.reset();
    emit clientChanged();
    setLoading(false);
    co_return loaded.failure();
}

QCoro::Task<Result<void>> Session::login(QString email, QString password, QString mfaCode)
{
    const Result<std::shared_ptr<ApiClient>> made = makeClient();
    if (!made)
        co_return made.failure();
    const std::shared_ptr<ApiClient> client = made.value();
    QPointer<Session> self(this);

    // Nothing is sent that would make the service issue tokens this console
    // cannot keep safely.
    const Result<void> storable = co_await m_services.tokens.checkAvailable();
    if (!storable)
        co_return Failure::other(tr("Die Anmeldung ist nicht möglich, weil auf diesem Computer kein sicherer "
                                    "Schlüsselspeicher verfügbar ist, der die Sitzung aufbewahren kann."));
    if (!self)
        co_return {};

    const Result<LoginResult> signedIn = co_await client->login(email, password, mfaCode);
    if (!signedIn)
        co_return signedIn.failure();
    if (!self)
        co_return {};
    setResumeError(QString());
    m_accountEmail = email.trimmed();

    const QString token = StartAddress::invitationToken(m_startAddress);
    if (!token.isEmpty()) {
        const Result<void> accepted = co_await client->acceptInvitation(token);
        if (!accepted)
            co_return accepted;
        if (!self)
            co_return {};
        replaceStartAddress(StartAddress::rootOf(m_startAddress));
    }
    co_return co_await startSession(client);
}

// --- organisations ----------------------------------------------------------------------

QCoro::Task<Result<void>> Session::createOrganization(QString name)
{
    const std::shared_ptr<ApiClient> client = m_client;
    if (!client)
        co_return Failure::other(tr("Bitte melden Sie sich erneut an."));
    QPointer<Session> self(this);
    const QString trimmed = name.trimmed();
    const Result<QJsonObject> created = co_await client->createOrganization(trimmed);
    if (!created)
        co_return created.failure();
    const std::optional<QString> createdId = Records::id(created.value());
    const Result<Workspace> loaded = co_await client->loadWorkspace(createdId);
    if (!loaded)
        co_return loaded.failure();
    if (!self || m_client != client)
        co_return {};
    adopt(loaded.value());
    co_return {};
}

QCoro::Task<Result<void>> Session::switchOrganization(QString organizationId)
{
    const std::shared_ptr<ApiClient> client = m_client;
    if (!client)
        co_return {};
    QPointer<Session> self(this);
    const std::optional<QString> wanted = organizationId;
    const WorkspaceStore::PendingLoad pending = m_store.beginLoad();
    const Result<Workspace> loaded = co_await client->loadWorkspace(wanted);
    if (!loaded)
        co_return loaded.failure();
    // A load that finishes after sign-out must not bring a Workspace back.
    if (!self || m_client != client)
        co_return {};
    const Workspace workspace = m_store.withEditsSince(pending, loaded.value());
    m_navigation.select(workspace.devices.isEmpty() ? QString()
                                                    : Records::id(workspace.devices.first().toObject()));
    qCInfo(lcSession).noquote() << "switched to organisation" << Records::id(workspace.organization);
    adopt(workspace);
    m_toasts.show(tr("Organisation gewechselt: %1")
                      .arg(Records::str(workspace.organization, QLatin1StringView("name"))));
    co_return {};
}

void Session::chooseOrganization(const QString &organizationId)
{
    QPointer<Session> self(this);
    // Held in a local: the coroutine runs on; its failure reaches the toast.
    auto run = [](QPointer<Session> session, QString id) -> QCoro::Task<> {
        const Result<void> switched = co_await session->switchOrganization(id);
        if (session && !switched)
            session->m_toasts.showError(switched.failure());
    };
    run(self, organizationId);
}

QCoro::Task<Result<void>> Session::reload()
{
    const std::shared_ptr<ApiClient> client = m_client;
    if (!client || !m_store.hasWorkspace())
        co_return {};
    QPointer<Session> self(this);
    const std::optional<QString> current = m_store.organizationId();
    // Actions that finish meanwhile stay applied to the reloaded Workspace.
    const WorkspaceStore::PendingLoad pending = m_store.beginLoad();
    const Result<Workspace> loaded = co_await client->loadWorkspace(current);
    if (!loaded)
        co_return loaded.failure();
    // Only while the same session still shows the same organisation.
    if (!self || m_client != client || m_store.organizationId() != *current)
        co_return {};
    adopt(m_store.withEditsSince(pending, loaded.value()));
    co_return {};
}

// --- account and sign-out -------------------------------------------------------------

QCoro::Task<Result<void>> Session::requestPasswordReset()
{
    if (!m_store.hasWorkspace())
        co_return {};
    // The demo's address is a placeholder and the configured server knows
    // nothing of it: like every other demo action, nothing is sent.
    if (isDemo()) {
        m_toasts.show(tr("E-Mail zum Ändern des Passworts wurde angefordert."));
        co_return {};
    }
    QPointer<Session> self(this);
    const QString email = m_store.userEmail();
    const Result<void> requested = co_await m_accounts.forgotPassword(email);
    if (!requested || !self)
        co_return requested;
    m_toasts.show(tr("E-Mail zum Ändern des Passworts wurde angefordert."));
    co_return {};
}

QCoro::Task<Result<void>> Session::logout()
{
    const std::shared_ptr<ApiClient> client = m_client;
    Result<void> outcome;
    if (client) {
        QPointer<Session> self(this);
        outcome = co_await client->logout();
        if (!self)
            co_return outcome;
    }
    // The client has cleared the stored refresh token whatever the service
    // answered, so the session cannot go on: sign out locally in any case and
    // pass a failed request on.
    if (m_client == client) {
        qCInfo(lcSession) << "signed out";
        endSession();
    }
    co_return outcome;
}

QCoro::Task<Result<void>> Session::deleteAccount(QString password, bool deleteOwnedOrganizations)
{
    const std::shared_ptr<ApiClient> client = m_client;
    if (!client)
        co_return co_await logout();
    QPointer<Session> self(this);
    const Result<void> deleted = co_await client->deleteAccount(password, deleteOwnedOrganizations);
    if (!deleted || !self)
        co_return deleted;
    if (m_client == client)
        endSession();
    co_return {};
}

QCoro::Task<Result<void>> Session::saveServer(std::optional<QString> address)
{
    if (address) {
        // The profile passes only checked addresses; an unchecked one is never stored.
        const Result<QString> normalized = normalizeServerAddress(*address);
        if (!normalized)
            co_return normalized.failure();
        m_services.settings.saveServerAddress(normalized.value());
    } else {
        m_services.settings.forgetServerAddress();
    }
    refresh();
    co_return co_await logout();
}
