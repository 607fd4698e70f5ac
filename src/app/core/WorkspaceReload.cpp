/*
 * Runs the session's reload at most once at a time and reports the end of it as a toast. Whether a
 * reload is possible and the hint both derive from the session, so its change signal is passed on
 * as stateChanged, which also covers the reloading flag.
 */
#include "app/core/WorkspaceReload.h"

#include "app/core/Session.h"
#include "app/core/Toasts.h"

#include <QPointer>

WorkspaceReload::WorkspaceReload(Session &session, Toasts &toasts, QObject *parent)
    : QObject(parent), m_session(session), m_toasts(toasts)
{
    connect(&session, &Session::sessionChanged, this, &WorkspaceReload::stateChanged);
}

bool WorkspaceReload::canReload() const { return m_session.isSignedIn() && !m_session.isDemo(); }

QString WorkspaceReload::hint() const
{
    if (m_session.isDemo())
        return QStringLiteral("In der Demo gibt es keinen Server, von dem neu geladen werden könnte.");
    return QStringLiteral("Lädt die Daten der Organisation neu vom Server.");
}

void WorkspaceReload::reload()
{
    // canReload is false in the demo, so reloadNow would end without a word; the hint serves as
    // the failure text instead.
    if (m_session.isDemo()) {
        m_toasts.showError(Failure::other(hint()));
        return;
    }
    // The returned task is dropped on purpose: the coroutine runs on to its end without being
    // awaited.
    reloadNow();
}

QCoro::Task<> WorkspaceReload::reloadNow()
{
    if (!canReload() || m_reloading)
        co_return;
    setReloading(true);
    // Either object may be gone when the reload ends. They are guarded separately, so the outcome
    // is still shown when only the toasts remain.
    QPointer<WorkspaceReload> self(this);
    QPointer<Toasts> toasts(&m_toasts);
    auto pending = m_session.reload();
    const Result<void> result = co_await pending;
    if (toasts) {
        if (result.ok())
            toasts->show(QStringLiteral("Daten wurden aktualisiert."));
        else
            toasts->showError(result.failure());
    }
    if (self)
        setReloading(false);
}

void WorkspaceReload::setReloading(bool reloading)
{
    if (m_reloading == reloading)
        return;
    m_reloading = reloading;
    Q_EMIT stateChanged();
}
