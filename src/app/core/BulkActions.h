#pragma once

#include "app/core/ActionGroup.h"
#include "app/core/RecordsUnderWay.h"
#include "app/core/Toasts.h"

#include <QObject>

class AlertActions;
class BulkRun;
class RemoteActions;

// The record actions a bulk run calls, one per record: the same calls as the
// rows' own (the same requests, Workspace changes and reading again of what
// a lost answer touched), but without a toast each, since the run says in
// one toast how all of them went.
//
// It also holds the runs of the alerts and of the remote actions pages, as
// the pages are made afresh whenever they are opened: a page opened again
// shows its run's progress, its result list and its retry. A run belongs to
// the session and organisation it was started in. When the organisation
// shown changes (another one opened, or signed out), a run at rest is
// dismissed; one still under way goes on unseen to its end (its one toast
// still says how it went) and a fresh run takes its place.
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
    // "Ausgewählte bestätigen" and "Ausgewählte freigeben/abbrechen".
    BulkRun *alertsRun() const { return m_alertsRun; }
    BulkRun *actionsRun() const { return m_actionsRun; }

Q_SIGNALS:
    // alertsRun() or actionsRun() is another one.
    void runsChanged();

private:
    void organizationLeft();

    const ActionContext m_context;
    // Takes the per-record toasts; nothing shows it.
    Toasts m_unshown;
    AlertActions *m_alerts;
    RemoteActions *m_remoteActions;
    RecordsUnderWay m_alertsUnderWay;
    RecordsUnderWay m_actionsUnderWay;
    BulkRun *m_alertsRun;
    BulkRun *m_actionsRun;
    // The organisation the runs were started in ("" signed out).
    QString m_organizationId;
};
