#include "app/pages/profile/AdministrationViewModel.h"

#include "app/core/OrganizationActions.h"
#include "app/core/QmlOutcome.h"
#include "app/core/RootController.h"
#include "app/core/WorkspaceStore.h"
#include "app/pages/profile/AdministrationRows.h"
#include "app/screens/SignInViewModel.h"
#include "service/Records.h"

using Records::str;

namespace {
const QStringList Tabs{QStringLiteral("invitations"), QStringLiteral("members"), QStringLiteral("roles"),
                       QStringLiteral("settings")};
} // namespace

AdministrationActions AdministrationActions::of(RootController *controller)
{
    OrganizationActions *organization = controller->organization();
    AdministrationActions actions;
    actions.updateMember = [organization](QString member, QString role, QString status) {
        return organization->updateMember(std::move(member), std::move(role), std::move(status));
    };
    actions.removeMember
        = [organization](QString member) { return organization->removeMember(std::move(member)); };
    actions.inviteMember = [organization](QString email, QString role) {
        return organization->inviteMember(std::move(email), std::move(role));
    };
    actions.revokeInvitation
        = [organization](QString id) { return organization->revokeInvitation(std::move(id)); };
    actions.rename = [organization](QString name) { return organization->rename(std::move(name)); };
    return actions;
}

AdministrationViewModel::AdministrationViewModel(QObject *parent)
    : QObject(parent),
      m_members(new KeyedRowModel({"recordId", "displayName", "email", "initials", "roleId", "roleOptions",
                                   "roleIndex", "status", "statusLabel", "statusTone", "roleEditable",
                                   "statusEditable", "removable", "isSelf", "busy"},
                                  this)),
      m_invitations(new KeyedRowModel(
          {"recordId", "email", "initials", "detail", "expires", "revocable", "busy"}, this)),
      m_roles(new KeyedRowModel({"recordId", "name", "description", "memberCount", "memberCountText"}, this))
{
}

AdministrationViewModel::AdministrationViewModel(AdministrationActions actions, WorkspaceStore *store,
                                                 QObject *parent)
    : AdministrationViewModel(parent)
{
    attach(std::move(actions), store);
}

void AdministrationViewModel::setController(RootController *controller)
{
    if (m_controller == controller)
        return;
    m_controller = controller;
    if (controller)
        attach(AdministrationActions::of(controller), controller->workspace());
    Q_EMIT controllerChanged();
}

void AdministrationViewModel::attach(AdministrationActions actions, WorkspaceStore *store)
{
    if (m_store)
        disconnect(m_store, nullptr, this, nullptr);
    m_actions = std::move(actions);
    m_store = store;
    if (store)
        connect(store, &WorkspaceStore::workspaceChanged, this, &AdministrationViewModel::onWorkspace);
    m_organizationId.clear();
    onWorkspace();
}

void AdministrationViewModel::onWorkspace()
{
    m_workspace = m_store ? m_store->current() : nullptr;
    const QString organizationId = m_workspace ? Records::id(m_workspace->organization) : QString();
    const bool otherOrganization = organizationId != m_organizationId;
    m_organizationId = organizationId;
    if (otherOrganization)
        resetState();
    rebuildRows();
    Q_EMIT workspaceChanged();
    // The dialog's role may have disappeared; gating may have changed.
    Q_EMIT inviteChanged();
    Q_EMIT nameChanged();
}

void AdministrationViewModel::resetState()
{
    m_inviteOpen = false;
    m_inviteEmail.clear();
    m_inviteRoleId = preselectedRoleId();
    m_inviteBusy = false;
    m_nameField = organizationName();
    m_renaming = false;
    m_permissionsRoleName.clear();
    m_permissionsList.clear();
    m_pending.clear();
    m_search.clear();
    Q_EMIT searchChanged();
    Q_EMIT permissionsChanged();
}

void AdministrationViewModel::rebuildRows()
{
    if (!m_workspace) {
        m_members->setRows({});
        m_invitations->setRows({});
        m_roles->setRows({});
        return;
    }
    AdministrationRows::Context context;
    context.canUpdateRoles = has(Permission::MembersRolesUpdate);
    context.canRemove = has(Permission::MembersRemove);
    context.canInvite = has(Permission::MembersInvite);
    context.selfUserId = Records::id(m_workspace->user);
    context.pending = m_pending;
    context.search = m_search;
    m_members->setRows(AdministrationRows::members(*m_workspace, context));
    m_invitations->setRows(AdministrationRows::invitations(*m_workspace, context));
    m_roles->setRows(AdministrationRows::roleCards(*m_workspace));
}

bool AdministrationViewModel::has(QLatin1StringView permission) const
{
    return m_workspace && Records::hasPermission(m_workspace->organization, permission);
}

QString AdministrationViewModel::preselectedRoleId() const
{
    const QVariantList roles = assignableRoles();
    if (!m_workspace)
        return {};
    for (const QJsonObject &role : Records::objects(m_workspace->roles)) {
        if (str(role, QLatin1StringView("key")) == QLatin1String("viewer"))
            return Records::id(role);
    }
    // Without a viewer role: the first role the dialog offers (never the owner).
    return roles.isEmpty() ? QString() : roles.first().toMap().value(QStringLiteral("id")).toString();
}

void AdministrationViewModel::setTab(const QString &tab)
{
    if (m_tab == tab || !Tabs.contains(tab))
        return;
    m_tab = tab;
    Q_EMIT tabChanged();
}

QString AdministrationViewModel::organizationName() const
{
    return m_workspace ? str(m_workspace->organization, QLatin1StringView("name")) : QString();
}

QString AdministrationViewModel::slug() const
{
    return m_workspace ? str(m_workspace->organization, QLatin1StringView("slug")) : QString();
}

bool AdministrationViewModel::canInvite() const { return has(Permission::MembersInvite); }

bool AdministrationViewModel::canRename() const { return has(Permission::OrganizationUpdate); }

int AdministrationViewModel::activeCount() const
{
    return m_workspace ? AdministrationRows::activeMemberCount(*m_workspace) : 0;
}

void AdministrationViewModel::setSearch(const QString &text)
{
    if (m_search == text)
        return;
    m_search = text;
    rebuildRows();
    Q_EMIT searchChanged();
}

int AdministrationViewModel::inviteRoleIndex() const
{
    const QVariantList roles = assignableRoles();
    for (int i = 0; i < roles.size(); ++i) {
        if (roles.at(i).toMap().value(QStringLiteral("id")).toString() == m_inviteRoleId)
            return i;
    }
    return -1;
}

bool AdministrationViewModel::canSendInvite() const
{
    return !m_inviteBusy && SignInRules::isWellFormedEmail(m_inviteEmail.trimmed()) && inviteRoleIndex() >= 0;
}

QString AdministrationViewModel::inviteEmailHint() const
{
    const QString address = m_inviteEmail.trimmed();
    if (address.isEmpty() || SignInRules::isWellFormedEmail(address))
        return {};
    return tr("Bitte geben Sie eine gültige E-Mail-Adresse ein, z. B. name@beispiel.de.");
}

QVariantList AdministrationViewModel::assignableRoles() const
{
    return m_workspace ? AdministrationRows::assignableRoles(*m_workspace) : QVariantList();
}

void AdministrationViewModel::setInviteEmail(const QString &value)
{
    if (m_inviteEmail == value)
        return;
    m_inviteEmail = value;
    Q_EMIT inviteChanged();
}

void AdministrationViewModel::setInviteRoleId(const QString &value)
{
    if (m_inviteRoleId == value)
        return;
    m_inviteRoleId = value;
    Q_EMIT inviteChanged();
}

void AdministrationViewModel::setNameField(const QString &value)
{
    const QString cut = value.left(MaxNameLength);
    if (m_nameField == cut)
        return;
    m_nameField = cut;
    Q_EMIT nameChanged();
}

bool AdministrationViewModel::canSaveName() const
{
    const QString name = m_nameField.trimmed();
    return canRename() && !m_renaming && name.size() >= MinNameLength && name != organizationName();
}

void AdministrationViewModel::openInvite()
{
    if (!canInvite() || m_inviteOpen)
        return;
    m_inviteOpen = true;
    Q_EMIT inviteChanged();
}

void AdministrationViewModel::closeInvite()
{
    if (!m_inviteOpen)
        return;
    m_inviteOpen = false;
    Q_EMIT inviteChanged();
}

void AdministrationViewModel::showPermissions(const QString &roleId)
{
    const std::optional<QJsonObject> role
        = m_workspace ? Records::findById(m_workspace->roles, roleId) : std::nullopt;
    if (!role)
        return;
    m_permissionsRoleName = str(*role, QLatin1StringView("name"));
    m_permissionsList = Records::strings(*role, QLatin1StringView("permissions"));
    Q_EMIT permissionsChanged();
}

void AdministrationViewModel::closePermissions()
{
    m_permissionsRoleName.clear();
    m_permissionsList.clear();
    Q_EMIT permissionsChanged();
}

QString AdministrationViewModel::oppositeStatus(const QString &status)
{
    return status == QLatin1String("active") ? QStringLiteral("suspended") : QStringLiteral("active");
}

QCoro::Task<Result<void>> AdministrationViewModel::rowAction(QString rowId, QCoro::Task<Result<void>> task)
{
    QPointer<AdministrationViewModel> self(this);
    m_pending.insert(rowId);
    rebuildRows();
    const Result<void> outcome = co_await std::move(task);
    if (self) {
        self->m_pending.remove(rowId);
        self->rebuildRows();
    }
    co_return outcome;
}

namespace {
Result<void> refused() { return Failure::other(QStringLiteral("Diese Änderung ist hier nicht möglich.")); }

// The shown row of a record ({} when it is not shown).
QVariantMap rowOf(const KeyedRowModel &model, const QString &id)
{
    for (const QVariantMap &row : model.rows()) {
        if (row.value(QStringLiteral("id")).toString() == id)
            return row;
    }
    return {};
}
} // namespace

QCoro::Task<Result<void>> AdministrationViewModel::updateRole(QString memberId, QString roleId)
{
    const std::optional<QJsonObject> member
        = m_workspace ? Records::findById(m_workspace->members, memberId) : std::nullopt;
    // Guards the view's controls: a protected, busy or unchanged row sends nothing.
    if (!member || !rowOf(*m_members, memberId).value(QStringLiteral("roleEditable")).toBool())
        co_return refused();
    if (str(*member, QLatin1StringView("role_id")) == roleId)
        co_return Result<void>{};
    QCoro::Task<Result<void>> call
        = m_actions.updateMember(memberId, roleId, str(*member, QLatin1StringView("status")));
    QCoro::Task<Result<void>> guarded = rowAction(memberId, std::move(call));
    co_return co_await std::move(guarded);
}

QCoro::Task<Result<void>> AdministrationViewModel::switchStatus(QString memberId)
{
    const std::optional<QJsonObject> member
        = m_workspace ? Records::findById(m_workspace->members, memberId) : std::nullopt;
    if (!member || !rowOf(*m_members, memberId).value(QStringLiteral("statusEditable")).toBool())
        co_return refused();
    QCoro::Task<Result<void>> call
        = m_actions.updateMember(memberId, str(*member, QLatin1StringView("role_id")),
                                 oppositeStatus(str(*member, QLatin1StringView("status"))));
    QCoro::Task<Result<void>> guarded = rowAction(memberId, std::move(call));
    co_return co_await std::move(guarded);
}

QCoro::Task<Result<void>> AdministrationViewModel::remove(QString memberId)
{
    const QVariantMap row = rowOf(*m_members, memberId);
    if (!row.value(QStringLiteral("removable")).toBool() || row.value(QStringLiteral("busy")).toBool())
        co_return refused();
    QCoro::Task<Result<void>> call = m_actions.removeMember(memberId);
    QCoro::Task<Result<void>> guarded = rowAction(memberId, std::move(call));
    co_return co_await std::move(guarded);
}

QCoro::Task<Result<void>> AdministrationViewModel::revoke(QString invitationId)
{
    const QVariantMap row = rowOf(*m_invitations, invitationId);
    if (!row.value(QStringLiteral("revocable")).toBool() || row.value(QStringLiteral("busy")).toBool())
        co_return refused();
    QCoro::Task<Result<void>> call = m_actions.revokeInvitation(invitationId);
    QCoro::Task<Result<void>> guarded = rowAction(invitationId, std::move(call));
    co_return co_await std::move(guarded);
}

QCoro::Task<Result<void>> AdministrationViewModel::invite()
{
    if (!canInvite() || !canSendInvite())
        co_return Failure::other(tr("Bitte eine gültige E-Mail-Adresse und eine Rolle angeben."));
    QPointer<AdministrationViewModel> self(this);
    const QString organizationId = m_organizationId;
    m_inviteBusy = true;
    Q_EMIT inviteChanged();
    QCoro::Task<Result<void>> call = m_actions.inviteMember(m_inviteEmail.trimmed(), m_inviteRoleId);
    const Result<void> outcome = co_await std::move(call);
    // Another organisation meanwhile has already set the dialog afresh.
    if (!self || self->m_organizationId != organizationId)
        co_return outcome;
    m_inviteBusy = false;
    if (outcome) {
        m_inviteOpen = false;
        m_inviteEmail.clear();
    }
    Q_EMIT inviteChanged();
    co_return outcome;
}

QCoro::Task<Result<void>> AdministrationViewModel::rename()
{
    if (!canSaveName())
        co_return Failure::other(tr("Der Name muss 2 bis 120 Zeichen lang sein."));
    QPointer<AdministrationViewModel> self(this);
    const QString organizationId = m_organizationId;
    m_renaming = true;
    Q_EMIT nameChanged();
    QCoro::Task<Result<void>> call = m_actions.rename(m_nameField.trimmed());
    const Result<void> outcome = co_await std::move(call);
    if (!self || self->m_organizationId != organizationId)
        co_return outcome;
    m_renaming = false;
    // The field shows the name as it now stands.
    if (outcome)
        m_nameField = organizationName();
    Q_EMIT nameChanged();
    co_return outcome;
}

QCoro::QmlTask AdministrationViewModel::changeRole(const QString &memberId, const QString &roleId)
{
    return QmlOutcome::task(updateRole(memberId, roleId));
}

QCoro::QmlTask AdministrationViewModel::toggleStatus(const QString &memberId)
{
    return QmlOutcome::task(switchStatus(memberId));
}

QCoro::QmlTask AdministrationViewModel::removeMember(const QString &memberId)
{
    return QmlOutcome::task(remove(memberId));
}

QCoro::QmlTask AdministrationViewModel::revokeInvitation(const QString &invitationId)
{
    return QmlOutcome::task(revoke(invitationId));
}

QCoro::QmlTask AdministrationViewModel::sendInvite() { return QmlOutcome::task(invite()); }

QCoro::QmlTask AdministrationViewModel::saveName() { return QmlOutcome::task(rename()); }
