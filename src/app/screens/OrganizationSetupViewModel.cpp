/*
 * Runs organisation creation and sign-out as coroutines over two callbacks, taken from a session
 * or handed in directly. The public slots start a coroutine and drop its task, so a result reaches
 * the view as property changes. Changes to the name or to busy compare canSubmit before and after,
 * and signal it just when the answer flips.
 */
#include "app/screens/OrganizationSetupViewModel.h"

#include "app/core/ErrorText.h"
#include "app/core/Session.h"

OrganizationSetupActions OrganizationSetupActions::of(Session *session)
{
    const QPointer<Session> c(session);
    OrganizationSetupActions actions;
    actions.create = [c](QString name) { return c->createOrganization(std::move(name)); };
    actions.logout = [c] { return c->logout(); };
    return actions;
}

OrganizationSetupViewModel::OrganizationSetupViewModel(QObject *parent) : QObject(parent) { }

OrganizationSetupViewModel::OrganizationSetupViewModel(OrganizationSetupActions actions, QObject *parent)
    : QObject(parent), m_actions(std::move(actions))
{
}

void OrganizationSetupViewModel::setSession(Session *session)
{
    if (m_session == session)
        return;
    m_session = session;
    // A null session leaves both callbacks empty, which create and signOut test for before
    // calling.
    m_actions = session ? OrganizationSetupActions::of(session) : OrganizationSetupActions{};
    emit sessionChanged();
}

void OrganizationSetupViewModel::setName(const QString &name)
{
    // With 120 characters held, one more typed at the end is cut away again and the name stays as
    // it was.
    const QString cut = name.left(MaxNameLength);
    if (m_name == cut) {
        // The field may hold the refused characters: tell it to show the cut text.
        if (cut != name)
            emit nameChanged();
        return;
    }
    const bool could = canSubmit();
    m_name = cut;
    emit nameChanged();
    if (could != canSubmit())
        emit canSubmitChanged();
}

bool OrganizationSetupViewModel::canSubmit() const
{
    // Blanks around the name do not count: " A " has one character and is too short.
    return !m_busy && m_name.trimmed().size() >= MinNameLength;
}

QString OrganizationSetupViewModel::submitLabel() const
{
    return m_busy ? QStringLiteral("Wird erstellt …") : QStringLiteral("Organisation erstellen");
}

void OrganizationSetupViewModel::submit()
{
    if (canSubmit())
        create();
}

void OrganizationSetupViewModel::logout() { signOut(); }

QCoro::Task<> OrganizationSetupViewModel::create()
{
    // Tested here too, because create can be called without submit; while one creation is pending,
    // another call ends at once.
    if (!canSubmit() || !m_actions.create)
        co_return;
    setBusy(true);
    setErrorText({});
    // The object may be destroyed during the wait; the pointer then reads null, and no member may
    // be touched before it is tested.
    QPointer<OrganizationSetupViewModel> self(this);
    auto pending = m_actions.create(m_name);
    const auto result = co_await pending; // sent as typed; the controller trims
    if (!self)
        co_return; // the shell replaced this screen
    if (!result.ok())
        setErrorText(
            ::errorText(result.failure(), QStringLiteral("Die Organisation konnte nicht erstellt werden.")));
    // Reached on success and failure alike, so the form can be submitted again either way.
    setBusy(false);
}

QCoro::Task<> OrganizationSetupViewModel::signOut()
{
    if (!m_actions.logout)
        co_return;
    // A failed sign-out shows nothing; the screen stays.
    auto pending = m_actions.logout();
    co_await pending;
}

void OrganizationSetupViewModel::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    const bool could = canSubmit();
    m_busy = busy;
    emit busyChanged();
    if (could != canSubmit())
        emit canSubmitChanged();
}

void OrganizationSetupViewModel::setErrorText(const QString &text)
{
    if (m_errorText == text)
        return;
    m_errorText = text;
    emit errorTextChanged();
}
