#include "app/core/RemoteActions.h"

#include "app/core/LiveUpdates.h"
#include "app/core/RecordEdits.h"
#include "demo/DemoBuilders.h"
#include "demo/DemoRecordEdits.h"
#include "service/Records.h"

using namespace ActionChanges;

RemoteActions::RemoteActions(const ActionContext &context, QObject *parent) : ActionGroup(context, parent) { }

std::function<void(const QJsonObject &)> RemoteActions::following(const QString &organizationId) const
{
    LiveUpdates &live = m_context.live;
    // Requested or approved here: its end is worth a notification.
    return [&live, organizationId](const QJsonObject &action) {
        live.follow(FollowedRecords::Kind::Action, organizationId, action);
    };
}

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
        },
        following(organization));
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
        replacingRecord(&Workspace::remoteActions), fixedToast(tr("Aktion wurde geprüft und freigegeben.")),
        following(organization));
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
