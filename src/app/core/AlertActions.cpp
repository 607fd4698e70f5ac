/*
 * Acknowledges an alert by giving recordAction a service call, a demo record and the change that
 * puts the answer into the alert's row.
 */
#include "app/core/AlertActions.h"

#include "app/core/RecordEdits.h"
#include "demo/DemoRecordEdits.h"
#include "service/Records.h"

using namespace ActionChanges;

AlertActions::AlertActions(const ActionContext &context, QObject *parent) : ActionGroup(context, parent) { }

QCoro::Task<Result<void>> AlertActions::acknowledge(QJsonObject alert, int occurrence)
{
    // Without a Workspace nothing is sent or shown, and the call counts as a success.
    if (!workspace())
        co_return {};
    // Read before the await, so that the answer still goes to this organisation if another one is
    // opened meanwhile.
    const QString organization = organizationId();
    const QString alertId = Records::id(alert);
    RecordChange change = [alertId, occurrence](const Workspace &current, const QJsonObject &record) {
        Workspace next = current;
        next.alerts = RecordEdits::replacedOccurrence(current.alerts, alertId, occurrence, record);
        return next;
    };
    QCoro::Task<Result<void>> task = recordAction(
        organization, Touched::list(organization, WorkspaceLoader::ChangedList::Alerts),
        [=](ApiClient &client) { return client.acknowledgeAlert(organization, alertId); },
        [=] { return Demo::acknowledgedAlert(alert, now()); }, std::move(change),
        fixedToast(tr("Ereignis wurde bestätigt.")));
    co_return co_await std::move(task);
}
