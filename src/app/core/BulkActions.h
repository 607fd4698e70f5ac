#pragma once

#include "app/core/ActionGroup.h"
#include "app/core/RecordsUnderWay.h"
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
    // The alerts (by row key) and the remote actions (by id) that a call,
    // a row's own or a run's, is under way for.
    RecordsUnderWay *alertsUnderWay() { return &m_alertsUnderWay; }
    RecordsUnderWay *actionsUnderWay() { return &m_actionsUnderWay; }

private:
    const ActionContext m_context;
    // Takes the per-record toasts; nothing shows it.
    Toasts m_unshown;
    AlertActions *m_alerts;
    RemoteActions *m_remoteActions;
    RecordsUnderWay m_alertsUnderWay;
    RecordsUnderWay m_actionsUnderWay;
};
