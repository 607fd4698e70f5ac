/*
 * Turns the workspace held by a store into member, invitation and role rows, and keeps the state
 * of the invite dialog, the permissions dialog and the name field. A controller or a ready set of
 * actions enters through attach(), and from then on each change of the store runs onWorkspace().
 * That takes the new snapshot, starts the view state over if the organisation id differs, rebuilds
 * the rows and signals. Permissions and role choices are worked out from the snapshot at each
 * read.
 */
#include "app/pages/profile/AdministrationViewModel.h"

#include "app/core/KnownEnum.h"
#include "app/core/RootController.h"
#include "app/core/WorkspaceStore.h"
#include "app/pages/profile/AdministrationRows.h"
#include "app/screens/SignInRules.h"
#include "service/Records.h"

using Records::str;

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
    // The delegated constructor has already built the three row models, which attach() fills at
    // once.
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
    // With the id cleared, a workspace with a non-empty id counts as another organisation, so the
    // view state starts over even if the new store holds the same organisation as the old one.
    m_organizationId.clear();
    onWorkspace();
}

void AdministrationViewModel::onWorkspace()
{
    m_workspace = m_store ? m_store->current() : nullptr;
    const QString organizationId = m_workspace ? Records::id(m_workspace->organization) : QString();
    const bool otherOrganization = organizationId != m_organizationId;
    m_organizationId = organizationId;
    // The reset comes after m_workspace is replaced, because it takes the role and the name from
    // there, and before rebuildRows(), which reads the search and the pending ids it clears. A
    // refresh of the same organisation skips it and keeps the typed text.
    if (otherOrganization)
        resetState();
    rebuildRows();
    Q_EMIT workspaceChanged();
    // The dialog's role may have disappeared; gating may have changed.
    Q_EMIT inviteChanged();
    Q_EMIT nameChanged();
}

// Signals only for the search and the permissions; the invite and name signals follow in
// onWorkspace(). The chosen tab is left as it is.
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
    // Searches the raw roles, since the entries of assignableRoles() carry only id and name, not
    // the key.
    for (const QJsonObject &role : Records::objects(m_workspace->roles)) {
        if (str(role, QLatin1StringView("key")) == QLatin1String("viewer"))
            return Records::id(role);
    }
    // Without a viewer role: the first role the dialog offers (never the owner).
    return roles.isEmpty() ? QString() : roles.first().toMap().value(QStringLiteral("id")).toString();
}

void AdministrationViewModel::setTab(Tab tab)
{
    if (m_tab == tab || !isKnown(tab))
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

// Position of the chosen role in assignableRoles(), looked up afresh at each read: with roles of
// ids a, b, c and b chosen it is 1. It is -1 once the role is no longer offered, which also makes
// canSendInvite() false.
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
    // Trimmed and checked as in canSendInvite(), so both judge the same text; blanks alone count
    // as empty and give no hint.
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
    // Cut before the comparison: 130 pasted characters are kept as the first 120, and the signal
    // is sent only if those differ from the stored text.
    const QString cut = value.left(MaxNameLength);
    if (m_nameField == cut)
        return;
    m_nameField = cut;
    Q_EMIT nameChanged();
}

bool AdministrationViewModel::canSaveName() const
{
    // Judged without the surrounding blanks: " A " has one character left and is too short, and
    // "Acme " typed for an organisation named "Acme" is no change.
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

// Only hides the dialog: the typed address and the chosen role stay as they are.
void AdministrationViewModel::closeInvite()
{
    if (!m_inviteOpen)
        return;
    m_inviteOpen = false;
    Q_EMIT inviteChanged();
}

// Copies the role's name and permissions, so an open dialog keeps its content when the workspace
// is refreshed for the same organisation. An unknown id or a missing workspace changes nothing.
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
    // An empty role name is what permissionsOpen() reads as closed.
    m_permissionsRoleName.clear();
    m_permissionsList.clear();
    Q_EMIT permissionsChanged();
}
