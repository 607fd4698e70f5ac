/*
 * Holds the forms of the profile page and sends their requests through a set of replaceable
 * functions. attach() takes that set, seeds the server address, the notification level and the
 * background switch from it, and links the store's changes to userChanged; account details are
 * read from the store at each access. The awaitable forms do the work of a request, and the
 * invokable ones at the end only wrap them for QML. A request can outlast the page, so after an
 * await the view model's members are touched only once it is known to exist.
 */
#include "app/pages/profile/ProfileViewModel.h"

#include "app/core/ErrorText.h"
#include "app/core/KnownEnum.h"
#include "app/core/QmlOutcome.h"
#include "app/core/RootController.h"
#include "app/core/Session.h"
#include "app/core/Toasts.h"
#include "app/core/WorkspaceStore.h"
#include "service/Records.h"
#include "service/ServerAddress.h"

// The functions keep plain pointers to the session and the toasts, so both must outlive the
// returned set, and the controller must not be null. The addresses and backgroundAvailable are
// copied now; the level and the background choice are read when asked for.
ProfileActions ProfileActions::of(RootController *controller)
{
    Session *session = controller->session();
    Toasts *toasts = controller->toasts();
    ProfileActions actions;
    actions.requestPasswordReset = [session]() { return session->requestPasswordReset(); };
    actions.logout = [session]() { return session->logout(); };
    actions.deleteAccount = [session](QString password, bool deleteOwned) {
        return session->deleteAccount(std::move(password), deleteOwned);
    };
    actions.saveServer
        = [session](std::optional<QString> address) { return session->saveServer(std::move(address)); };
    actions.showError = [toasts](const Failure &failure) { toasts->showError(failure); };
    actions.serverAddress = session->serverAddress();
    actions.defaultServerAddress = session->defaultServerAddress();
    actions.notificationLevel = [session] { return session->notificationLevel(); };
    actions.saveNotificationLevel
        = [session](NotificationLevel level) { session->saveNotificationLevel(level); };
    actions.backgroundAvailable = session->backgroundAvailable();
    actions.runsInBackground = [session] { return session->runsInBackground(); };
    actions.saveRunInBackground = [session](bool on) { session->saveRunInBackground(on); };
    return actions;
}

ProfileViewModel::ProfileViewModel(QObject *parent) : QObject(parent) { }

ProfileViewModel::ProfileViewModel(ProfileActions actions, WorkspaceStore *store, QObject *parent)
    : QObject(parent)
{
    attach(std::move(actions), store);
}

void ProfileViewModel::setController(RootController *controller)
{
    if (m_controller == controller)
        return;
    m_controller = controller;
    if (controller)
        attach(ProfileActions::of(controller), controller->workspace());
    Q_EMIT controllerChanged();
}

void ProfileViewModel::attach(ProfileActions actions, WorkspaceStore *store)
{
    if (m_store)
        disconnect(m_store, nullptr, this, nullptr);
    m_actions = std::move(actions);
    m_store = store;
    // One signal drives the other directly, with no slot between: name, e-mail and status are not
    // cached here.
    if (store)
        connect(store, &WorkspaceStore::workspaceChanged, this, &ProfileViewModel::userChanged);
    // The field starts with the address in use.
    m_serverAddress = m_actions.serverAddress;
    m_notificationLevel
        = m_actions.notificationLevel ? m_actions.notificationLevel() : NotificationLevel::All;
    Q_EMIT userChanged();
    Q_EMIT serverChanged();
    // True only where background running is offered, whatever the stored choice says.
    m_runInBackground
        = m_actions.backgroundAvailable && m_actions.runsInBackground && m_actions.runsInBackground();
    Q_EMIT notificationsChanged();
    Q_EMIT backgroundChanged();
}

void ProfileViewModel::setTab(Tab tab)
{
    if (m_tab == tab || !isKnown(tab))
        return;
    m_tab = tab;
    Q_EMIT tabChanged();
}

QString ProfileViewModel::displayName() const { return m_store ? m_store->userDisplayName() : QString(); }

QString ProfileViewModel::email() const { return m_store ? m_store->userEmail() : QString(); }

QString ProfileViewModel::emailStatus() const
{
    const WorkspacePtr workspace = m_store ? m_store->current() : nullptr;
    const bool verified
        = workspace && Records::boolean(workspace->user, QLatin1StringView("is_email_verified"));
    return verified ? tr("E-Mail-Adresse bestätigt") : tr("E-Mail-Adresse noch nicht bestätigt");
}

bool ProfileViewModel::canDelete() const
{
    // The word is accepted in any case and with blanks around it, so " delete " passes; the
    // password only has to be non-empty and is not trimmed. While a deletion runs the answer is
    // no, which also blocks a second request.
    return !m_deleting && !m_password.isEmpty()
        && m_confirmation.trimmed().toUpper() == QLatin1String("DELETE");
}

void ProfileViewModel::setPassword(const QString &value)
{
    if (m_password == value)
        return;
    m_password = value;
    Q_EMIT deletionChanged();
}

void ProfileViewModel::setConfirmation(const QString &value)
{
    if (m_confirmation == value)
        return;
    m_confirmation = value;
    Q_EMIT deletionChanged();
}

void ProfileViewModel::setDeleteOwnedOrganizations(bool value)
{
    if (m_deleteOwned == value)
        return;
    m_deleteOwned = value;
    Q_EMIT deletionChanged();
}

// Kept as typed; the check happens in sendServer(), and an error shown from an earlier try stays
// until then.
void ProfileViewModel::setServerAddress(const QString &value)
{
    if (m_serverAddress == value)
        return;
    m_serverAddress = value;
    Q_EMIT serverChanged();
}

QStringList ProfileViewModel::notificationOptions()
{
    // In the order of NotificationLevel.
    return {tr("Alle Warnungen und kritischen Ereignisse"), tr("Nur kritische Ereignisse"), tr("Keine")};
}

void ProfileViewModel::setNotificationLevel(int index)
{
    // The three options allow 0 to 2, so -1 and 3 are ignored. This check is also what makes the
    // cast below valid, as the options stand in the order of the enum.
    if (index < 0 || index >= notificationOptions().size() || index == notificationLevel())
        return;
    m_notificationLevel = static_cast<NotificationLevel>(index);
    if (m_actions.saveNotificationLevel)
        m_actions.saveNotificationLevel(m_notificationLevel);
    Q_EMIT notificationsChanged();
}

void ProfileViewModel::setRunInBackground(bool on)
{
    if (on == m_runInBackground || !m_actions.backgroundAvailable)
        return;
    m_runInBackground = on;
    if (m_actions.saveRunInBackground)
        m_actions.saveRunInBackground(on);
    Q_EMIT backgroundChanged();
}

void ProfileViewModel::setServerError(const QString &text)
{
    if (m_serverError == text)
        return;
    m_serverError = text;
    Q_EMIT serverChanged();
}

QCoro::Task<Result<void>> ProfileViewModel::sendPasswordReset()
{
    // The session itself shows no failure: the page raises the toast.
    const std::function<void(const Failure &)> showError = m_actions.showError;
    QCoro::Task<Result<void>> request = m_actions.requestPasswordReset();
    // The view model may be gone when this resumes, so the lines below use only locals, among them
    // the copy of showError taken above.
    const Result<void> outcome = co_await std::move(request);
    if (!outcome && showError)
        showError(outcome.failure());
    co_return outcome;
}

QCoro::Task<Result<void>> ProfileViewModel::signOut()
{
    const std::function<void(const Failure &)> showError = m_actions.showError;
    QCoro::Task<Result<void>> request = m_actions.logout();
    const Result<void> outcome = co_await std::move(request);
    // The local sign-out has happened anyway; only the service's refusal is reported.
    if (!outcome && showError)
        showError(outcome.failure());
    co_return outcome;
}

QCoro::Task<Result<void>> ProfileViewModel::sendDeletion()
{
    // Checked again here, as the function can be called without the button; a call during a
    // running deletion ends here too, and leaves m_deletionError alone.
    if (!canDelete())
        co_return Failure::other(tr("Bitte Passwort und DELETE eingeben."));
    QPointer<ProfileViewModel> self(this);
    // Set before the request is made, so that canDelete() is false for as long as it runs.
    m_deleting = true;
    m_deletionError.clear();
    Q_EMIT deletionChanged();
    QCoro::Task<Result<void>> request = m_actions.deleteAccount(m_password, m_deleteOwned);
    const Result<void> outcome = co_await std::move(request);
    // On success the shell (and with it this page) may be gone already.
    if (!self)
        co_return outcome;
    if (!outcome)
        m_deletionError = errorText(outcome.failure(), tr(DeletionFallback));
    m_deleting = false;
    Q_EMIT deletionChanged();
    co_return outcome;
}

QCoro::Task<Result<void>> ProfileViewModel::sendServer(bool useDefault)
{
    setServerError({});
    std::optional<QString> address;
    // For the default, address stays nullopt and the typed text is not looked at. Otherwise a text
    // that fails the check ends the call before saveServer, and a good one is sent as the check
    // returned it, while the field keeps what was typed.
    if (!useDefault) {
        const Result<QString> checked = normalizeServerAddress(m_serverAddress);
        if (!checked) {
            setServerError(errorText(checked.failure(), tr(AddressFallback)));
            co_return checked.failure();
        }
        address = checked.value();
    }
    QPointer<ProfileViewModel> self(this);
    QCoro::Task<Result<void>> request = m_actions.saveServer(address);
    const Result<void> outcome = co_await std::move(request);
    // setServerError() touches members, so it is called only if the view model still exists.
    if (self && !outcome)
        self->setServerError(errorText(outcome.failure(), tr(AddressFallback)));
    co_return outcome;
}

QCoro::QmlTask ProfileViewModel::requestPasswordReset() { return QmlOutcome::task(sendPasswordReset()); }

QCoro::QmlTask ProfileViewModel::logout() { return QmlOutcome::task(signOut()); }

QCoro::QmlTask ProfileViewModel::deleteAccount() { return QmlOutcome::task(sendDeletion()); }

QCoro::QmlTask ProfileViewModel::saveServer() { return QmlOutcome::task(sendServer(false)); }

QCoro::QmlTask ProfileViewModel::useDefaultServer() { return QmlOutcome::task(sendServer(true)); }
