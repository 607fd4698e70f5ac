/*
 * Turns each administrative change to an organisation into one task built from the same parts: the
 * API call, the edit of the Workspace and the toast text. Changes that put a whole record into the
 * Workspace go through recordAction, which also takes a lambda building that record locally;
 * revoking and removing need only an id and go through plainAction. Without a Workspace every
 * method ends before it builds a task.
 */
#include "app/core/OrganizationActions.h"

#include "app/core/RecordEdits.h"
#include "demo/DemoRecordEdits.h"
#include "service/Records.h"

#include <QDateTime>

using namespace ActionChanges;

OrganizationActions::OrganizationActions(const ActionContext &context, QObject *parent)
    : ActionGroup(context, parent)
{
}

QCoro::Task<Result<void>> OrganizationActions::updateMember(QString memberId, QString roleId, QString status)
{
    const WorkspacePtr current = workspace();
    if (!current)
        co_return {};
    const std::optional<QJsonObject> member = Records::findById(current->members, memberId);
    // An unknown role id falls back to the first role, but only for the locally built record. With
    // roles A and B and the id "x", that record is made from A while the API call still carries
    // "x". An empty role list leaves no role, and the method ends below.
    std::optional<QJsonObject> role = Records::findById(current->roles, roleId);
    if (!role && !current->roles.isEmpty())
        role = current->roles.first().toObject();
    if (!member || !role)
        co_return {};
    // Read once, so that the call and the touched list name the same organisation even if another
    // one is opened while the task runs.
    const QString organization = organizationId();
    QCoro::Task<Result<void>> task = recordAction(
        organization, Touched::list(organization, WorkspaceLoader::ChangedList::Members),
        [=](ApiClient &client) { return client.updateMember(organization, memberId, roleId, status); },
        [=] { return Demo::memberWithRole(*member, roleId, *role, status); },
        replacing(&Workspace::members, memberId), fixedToast(tr("Mitglied wurde aktualisiert.")));
    co_return co_await std::move(task);
}

QCoro::Task<Result<void>> OrganizationActions::inviteMember(QString email, QString roleId)
{
    const WorkspacePtr current = workspace();
    if (!current)
        co_return {};
    const QString organization = organizationId();
    // The lambdas capture copies of the roles and the user id, so building the invitation later
    // reads neither the store nor this object. Only the timestamp is taken when the lambda runs.
    const QJsonArray roles = current->roles;
    const QString userId = m_context.store.userId();
    QCoro::Task<Result<void>> task = recordAction(
        organization, Touched::list(organization, WorkspaceLoader::ChangedList::Invitations),
        [=](ApiClient &client) { return client.inviteMember(organization, email, roleId); },
        [=] {
            return Demo::demoInvitation(organization, email, roleId, roles, userId,
                                        QDateTime::currentMSecsSinceEpoch());
        },
        prepending(&Workspace::invitations), fixedToast(tr("Einladung wurde versendet.")));
    co_return co_await std::move(task);
}

QCoro::Task<Result<void>> OrganizationActions::revokeInvitation(QString invitationId)
{
    if (!workspace())
        co_return {};
    const QString organization = organizationId();
    // A revoked invitation is patched to this status by its id, not taken out of the list as a
    // removed member is.
    const QJsonObject revoked{{QStringLiteral("status"), QStringLiteral("revoked")}};
    QCoro::Task<Result<void>> task = plainAction(
        organization, Touched::list(organization, WorkspaceLoader::ChangedList::Invitations),
        [=](ApiClient &client) { return client.revokeInvitation(organization, invitationId); },
        editing(&Workspace::invitations,
                [invitationId, revoked](const QJsonArray &list) {
                    return RecordEdits::patched(list, invitationId, revoked);
                }),
        tr("Einladung wurde widerrufen."));
    co_return co_await std::move(task);
}

QCoro::Task<Result<void>> OrganizationActions::removeMember(QString memberId)
{
    if (!workspace())
        co_return {};
    const QString organization = organizationId();
    QCoro::Task<Result<void>> task = plainAction(
        organization, Touched::list(organization, WorkspaceLoader::ChangedList::Members),
        [=](ApiClient &client) { return client.removeMember(organization, memberId); },
        editing(&Workspace::members,
                [memberId](const QJsonArray &list) { return Records::removedById(list, memberId); }),
        tr("Mitglied wurde entfernt."));
    co_return co_await std::move(task);
}

QCoro::Task<Result<void>> OrganizationActions::rename(QString name)
{
    const WorkspacePtr current = workspace();
    if (!current)
        co_return {};
    const QString organization = organizationId();
    const QJsonObject loaded = current->organization;
    // The captured organisation is const inside the lambda, so the new name goes into a copy;
    // insert replaces the value of an existing key and the other fields stay as loaded. The edit
    // then swaps in the whole record, not just the name.
    QCoro::Task<Result<void>> task = recordAction(
        organization, Touched::organization(organization),
        [=](ApiClient &client) { return client.updateOrganization(organization, name); },
        [=] {
            QJsonObject renamed = loaded;
            renamed.insert(QStringLiteral("name"), name);
            return renamed;
        },
        [](const Workspace &workspace, const QJsonObject &record) {
            Workspace next = workspace;
            next.organization = record;
            return next;
        },
        fixedToast(tr("Organisation wurde aktualisiert.")));
    co_return co_await std::move(task);
}
