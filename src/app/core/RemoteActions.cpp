#include "app/core/RemoteActions.h"

#include "app/core/RecordEdits.h"
#include "demo/DemoBuilders.h"
#include "demo/DemoRecordEdits.h"
#include "service/Records.h"

using namespace ActionChanges;

RemoteActions::RemoteActions(const ActionContext &context, QObject *parent) : ActionGroup(context, parent) { }

QCoro::Task<Result<void>> RemoteActions::create(JsonBody request)
{
    if (!workspace())
        co_return {};
    const QString organization = organizationId();
    const QString userId = m_context.store.userId();
    QCoro::Task<Result<void>> task = recordAction(
        organization, Touched::list(organization, WorkspaceLoader::ChangedList::RemoteActions),
        [=](ApiClient &client) { return client.createRemoteAction(organization, request); },
        [=] { return Demo::buildRemoteAction(organization, userId, request.toObject()); },
        prepending(&Workspace::remoteActions),
        [](const QJsonObject &record) {
            return Records::boolean(record, QLatin1StringView("requires_approval"))
                ? tr("Aktion wartet auf die Freigabe einer zweiten Person.")
                : tr("Aktion wurde sicher eingeplant.");
        });
    co_return co_await std::move(task);
}

QCoro::Task<Result<void>> RemoteActions::approve(QJsonObject action)
{
    if (!workspace())
        co_return {};
    const QString organization = organizationId();
    const QString userId = m_context.store.userId();
    QCoro::Task<Result<void>> task = recordAction(
        organization, Touched::list(organization, WorkspaceLoader::ChangedList::RemoteActions),
        [=](ApiClient &client) { return client.approveRemoteAction(organization, Records::id(action)); },
        [=] { return Demo::approvedAction(action, userId, now()); },
        replacingRecord(&Workspace::remoteActions), fixedToast(tr("Aktion wurde geprüft und freigegeben.")));
    co_return co_await std::move(task);
}

QCoro::Task<Result<void>> RemoteActions::cancel(QJsonObject action)
{
    if (!workspace())
        co_return {};
    const QString organization = organizationId();
    QCoro::Task<Result<void>> task = recordAction(
        organization, Touched::list(organization, WorkspaceLoader::ChangedList::RemoteActions),
        [=](ApiClient &client) { return client.cancelRemoteAction(organization, Records::id(action)); },
        [=] { return Demo::canceledAction(action, now()); }, replacingRecord(&Workspace::remoteActions),
        fixedToast(tr("Aktion wurde abgebrochen.")));
    co_return co_await std::move(task);
}
