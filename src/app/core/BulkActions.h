#pragma once

#include "app/core/ActionGroup.h"
#include "app/core/Toasts.h"

#include <QObject>

class AlertActions;
class RemoteActions;

// The record actions a bulk run calls, one per record: the same calls as the
// rows' own (the same requests, Workspace changes and reading again of what
// a lost answer touched), but without a toast each, since the run says in
// one toast how all of them went.
class BulkActions : public QObject
{
    Q_OBJECT

public:
    BulkActions(const ActionContext &context, QObject *parent = nullptr);

    AlertActions *alerts() const { return m_alerts; }
    RemoteActions *remoteActions() const { return m_remoteActions; }
    // Where the run's one toast goes.
    Toasts *toasts() const { return &m_context.toasts; }

private:
    const ActionContext m_context;
    // Takes the per-record toasts; nothing shows it.
    Toasts m_unshown;
    AlertActions *m_alerts;
    RemoteActions *m_remoteActions;
};
