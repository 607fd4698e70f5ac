// Session actions: sign-in and the screens before it, organisation creation
// and switching, sign-out, account deletion and the server address.

#include "RootController.h"

#include "ApiClient.h"
#include "ErrorText.h"
#include "LocalSettings.h"
#include "Records.h"
#include "ServerAddress.h"

#include <QUrlQuery>

namespace {

const QLatin1StringView Name{"name"};

// The invitation token of an address whose path ends with "/accept-invitation".
QString invitationToken(const QUrl &address)
{
    if (!address.path().endsWith(QLatin1String("/accept-invitation")))
        return {};
    return QUrlQuery(address).queryItemValue(QStringLiteral("token"), QUrl::FullyDecoded);
}

} // namespace

Result<std::shared_ptr<ApiClient>> RootController::makeClient() const
{
    return ApiClient::create(m_services.settings.serverAddress(), m_services.transport, m_services.tokens);
}

QCoro::Task<Result<void>> RootController::onLogin(QString email, QString password, QString mfaCode)
{
    const Result<std::shared_ptr<ApiClient>> made = makeClient();
    if (!made)
        co_return made.failure();
    const std::shared_ptr<ApiClient> client = made.value();
    QPointer<RootController> self(this);

    const Result<LoginResult> login = co_await client->login(email, password, mfaCode);
    if (!login)
        co_return login.failure();
    if (!self)
        co_return {};

    const QString token = invitationToken(m_startAddress);
    if (!token.isEmpty()) {
        const Result<void> accepted = co_await client->acceptInvitation(token);
        if (!accepted)
            co_return accepted;
        if (!self)
            co_return {};
        QUrl root = m_startAddress.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment);
        root.setPath(QStringLiteral("/"));
        replaceStartAddress(root);
    }

    // The client is the session from here on; the first load shows progress.
    setLoading(true);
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
        m_services.settings.rememberOrganization(Records::id(loaded->organization));
        setWorkspace(std::make_shared<const Workspace>(loaded.value()));
        setLoading(false);
        co_return {};
    }
    // An account without organisation keeps its session for the creation screen.
    if (loaded.failure().kind == Failure::Kind::NoOrganization) {
        setLoading(false);
        co_return {};
    }
    setClient(nullptr);
    setLoading(false);
    co_return loaded.failure();
}

QCoro::Task<Result<QJsonObject>> RootController::onRegister(QString email, QString password, QString displayName)
{
    const Result<std::shared_ptr<ApiClient>> made = makeClient();
    if (!made)
        co_return made.failure();
    co_return co_await made.value()->registerAccount(email, password, displayName);
}

QCoro::Task<Result<void>> RootController::onForgotPassword(QString email)
{
    const Result<std::shared_ptr<ApiClient>> made = makeClient();
    if (!made)
        co_return made.failure();
    co_return co_await made.value()->requestPasswordReset(email);
}

QCoro::Task<Result<void>> RootController::onResetPassword(QString token, QString newPassword)
{
    const Result<std::shared_ptr<ApiClient>> made = makeClient();
    if (!made)
        co_return made.failure();
    co_return co_await made.value()->resetPassword(token, newPassword);
}

QCoro::Task<Result<QJsonObject>> RootController::onVerifyEmail(QString token)
{
    const Result<std::shared_ptr<ApiClient>> made = makeClient();
    if (!made)
        co_return made.failure();
    co_return co_await made.value()->verifyEmail(token);
}

QCoro::Task<Result<void>> RootController::onResendVerification(QString email)
{
    const Result<std::shared_ptr<ApiClient>> made = makeClient();
    if (!made)
        co_return made.failure();
    co_return co_await made.value()->resendEmailVerification(email);
}

QCoro::Task<Result<void>> RootController::onCreateOrganization(QString name)
{
    const std::shared_ptr<ApiClient> client = m_client;
    if (!client)
        co_return Failure{Failure::Kind::Other, tr("Bitte melden Sie sich erneut an."), 0, {}};
    QPointer<RootController> self(this);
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
    m_services.settings.rememberOrganization(Records::id(loaded->organization));
    setWorkspace(std::make_shared<const Workspace>(loaded.value()));
    co_return {};
}

QCoro::Task<Result<void>> RootController::onSwitchOrganization(QString organizationId)
{
    const std::shared_ptr<ApiClient> client = m_client;
    if (!client)
        co_return {};
    QPointer<RootController> self(this);
    const std::optional<QString> wanted = organizationId;
    const Result<Workspace> loaded = co_await client->loadWorkspace(wanted);
    if (!loaded)
        co_return loaded.failure();
    // A load that finishes after sign-out must not bring a Workspace back.
    if (!self || m_client != client)
        co_return {};
    const Workspace &workspace = loaded.value();
    m_services.settings.rememberOrganization(Records::id(workspace.organization));
    setSelectedDevice(workspace.devices.isEmpty() ? QString() : Records::id(workspace.devices.first().toObject()));
    setWorkspace(std::make_shared<const Workspace>(workspace));
    showToast(tr("Organisation gewechselt: %1").arg(Records::str(workspace.organization, Name)));
    co_return {};
}

QCoro::Task<Result<void>> RootController::onRequestPasswordReset()
{
    if (!m_workspace)
        co_return {};
    QPointer<RootController> self(this);
    // Goes to the configured server also in the demo, for the demo user's address.
    const QString email = Records::str(m_workspace->user, QLatin1StringView("email"));
    const Result<void> requested = co_await onForgotPassword(email);
    if (!requested || !self)
        co_return requested;
    showToast(tr("E-Mail zum Ändern des Passworts wurde angefordert."));
    co_return {};
}

QCoro::Task<Result<void>> RootController::onLogout()
{
    const std::shared_ptr<ApiClient> client = m_client;
    Result<void> outcome;
    if (client) {
        QPointer<RootController> self(this);
        outcome = co_await client->logout();
        if (!self)
            co_return outcome;
    }
    // The client has cleared the stored refresh token whatever the service
    // answered, so the session cannot go on: sign out locally in any case and
    // pass a failed request on.
    if (m_client == client)
        endSession();
    co_return outcome;
}

QCoro::Task<Result<void>> RootController::onDeleteAccount(QString password, bool deleteOwnedOrganizations)
{
    const std::shared_ptr<ApiClient> client = m_client;
    if (!client)
        co_return co_await onLogout();
    QPointer<RootController> self(this);
    const Result<void> deleted = co_await client->deleteAccount(password, deleteOwnedOrganizations);
    if (!deleted || !self)
        co_return deleted;
    if (m_client == client)
        endSession();
    co_return {};
}

QCoro::Task<Result<void>> RootController::onSaveServer(std::optional<QString> address)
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
    if (!m_client)
        emit serverAddressChanged();
    co_return co_await onLogout();
}
