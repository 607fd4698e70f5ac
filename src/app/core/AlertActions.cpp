#include "app/core/AlertActions.h"

#include "app/core/RecordEdits.h"
#include "demo/DemoRecordEdits.h"
#include "service/Records.h"

using namespace ActionChanges;

AlertActions::AlertActions(const ActionContext &context, QObject *parent) : ActionGroup(context, parent) {}

QCoro::Task<Result<void>> AlertActions::acknowledge(QJsonObject alert)
{
    if (!workspace())
        co_return {};
    const QString organization = organizationId();
    const QString alertId = Records::id(alert);
    QCoro::Task<Result<void>> task = recordAction(
        organization, Touched::list(organization, WorkspaceLoader::ChangedList::Alerts), [=](ApiClient &client) { return client.acknowledgeAlert(organization, alertId); },
        [=] { return Demo::acknowledgedAlert(alert, now()); }, replacing(&Workspace::alerts, alertId),
        fixedToast(tr("Ereignis wurde bestätigt.")));
    co_return co_await std::move(task);
}
