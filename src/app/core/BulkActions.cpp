#include "app/core/BulkActions.h"

#include "app/core/AlertActions.h"
#include "app/core/RemoteActions.h"

BulkActions::BulkActions(const ActionContext &context, QObject *parent) : QObject(parent), m_context(context)
{
    const ActionContext quiet{context.session, context.store,        context.navigation,
                              m_unshown,       context.reportExport, context.live};
    m_alerts = new AlertActions(quiet, this);
    m_remoteActions = new RemoteActions(quiet, this);
}
