/*
 * Gives bulk runs their own AlertActions and RemoteActions, which share the session and store of
 * `context` but send their toasts to m_unshown. It also watches the store, so that a change of
 * organisation takes both runs through organizationLeft.
 */
#include "app/core/BulkActions.h"

#include "app/core/AlertActions.h"
#include "app/core/BulkRun.h"
#include "app/core/RemoteActions.h"

using namespace Qt::StringLiterals;

namespace {

BulkRun *alertsRunFor(QObject *parent) { return new BulkRun(u"Ereignis"_s, u"Ereignisse"_s, parent); }
BulkRun *actionsRunFor(QObject *parent) { return new BulkRun(u"Aktion"_s, u"Aktionen"_s, parent); }

} // namespace

BulkActions::BulkActions(const ActionContext &context, QObject *parent)
    : QObject(parent), m_context(context), m_alertsRun(alertsRunFor(this)), m_actionsRun(actionsRunFor(this)),
      m_organizationId(context.store.organizationId())
{
    const ActionContext quiet{context.session, context.store,        context.navigation,
                              m_unshown,       context.reportExport, context.live};
    m_alerts = new AlertActions(quiet, this);
    m_remoteActions = new RemoteActions(quiet, this);
    // Sign-out drops the Workspace before another session can open one, so
    // a new session always passes through "".
    connect(&context.store, &WorkspaceStore::workspaceChanged, this, [this] {
        // Changes within the same organisation leave the id alone and must not dismiss a run.
        if (m_context.store.organizationId() != m_organizationId) {
            m_organizationId = m_context.store.organizationId();
            organizationLeft();
        }
    });
}

void BulkActions::organizationLeft()
{
    bool replaced = false;
    // `run` refers to the member pointer itself, so assigning the fresh run replaces m_alertsRun
    // or m_actionsRun.
    const auto leave = [this, &replaced](BulkRun *&run, BulkRun *(*fresh)(QObject *)) {
        if (!run->running()) {
            run->dismiss();
            return;
        }
        // deleteLater rather than delete, because finished() is emitted from inside the run's own
        // settle.
        connect(run, &BulkRun::finished, run, &QObject::deleteLater);
        run = fresh(this);
        replaced = true;
    };
    leave(m_alertsRun, alertsRunFor);
    leave(m_actionsRun, actionsRunFor);
    if (replaced)
        emit runsChanged();
}
