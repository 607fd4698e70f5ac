#pragma once

#include "app/core/RootController.h"
#include "service/Result.h"
#include "service/Workspace.h"

#include <QCoroQmlTask>
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQmlIntegration>
#include <functional>

#include "app/pages/shared/KeyedRowModel.h"

class WorkspaceStore;

// What the administration hands its changes to. A failed call has already
// raised the error toast (the action group does that).
struct AdministrationActions {
    std::function<QCoro::Task<Result<void>>(QString, QString, QString)> updateMember; // member, role, status
    std::function<QCoro::Task<Result<void>>(QString)> removeMember;
    std::function<QCoro::Task<Result<void>>(QString, QString)> inviteMember; // e-mail, role
    std::function<QCoro::Task<Result<void>>(QString)> revokeInvitation;
    std::function<QCoro::Task<Result<void>>(QString)> rename;

    static AdministrationActions of(RootController *controller);
};

// State and rules of the organisation administration: its tabs, the member,
// invitation and role lists with their permission gating, the invite dialog,
// the permissions dialog and the name field. Every control that may act is
// decided here; the view only binds. The view's state starts over with each
// new view model and whenever the Workspace turns to another organisation,
// so nothing typed for one organisation is ever sent to another.
class AdministrationViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(RootController *controller READ controller WRITE setController NOTIFY controllerChanged)
    // "invitations", "members" (default), "roles", "settings".
    Q_PROPERTY(Tab tab READ tab WRITE setTab NOTIFY tabChanged)

    Q_PROPERTY(QString organizationName READ organizationName NOTIFY workspaceChanged)
    Q_PROPERTY(QString slug READ slug NOTIFY workspaceChanged)
    Q_PROPERTY(bool canInvite READ canInvite NOTIFY workspaceChanged)
    Q_PROPERTY(bool canRename READ canRename NOTIFY workspaceChanged)
    Q_PROPERTY(int activeCount READ activeCount NOTIFY workspaceChanged)

    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY searchChanged)
    Q_PROPERTY(KeyedRowModel *members READ members CONSTANT)
    Q_PROPERTY(KeyedRowModel *invitations READ invitations CONSTANT)
    Q_PROPERTY(KeyedRowModel *roles READ roles CONSTANT)

    Q_PROPERTY(bool inviteOpen READ inviteOpen NOTIFY inviteChanged)
    Q_PROPERTY(QString inviteEmail READ inviteEmail WRITE setInviteEmail NOTIFY inviteChanged)
    Q_PROPERTY(QString inviteRoleId READ inviteRoleId WRITE setInviteRoleId NOTIFY inviteChanged)
    Q_PROPERTY(int inviteRoleIndex READ inviteRoleIndex NOTIFY inviteChanged)
    Q_PROPERTY(bool inviteBusy READ inviteBusy NOTIFY inviteChanged)
    Q_PROPERTY(bool canSendInvite READ canSendInvite NOTIFY inviteChanged)
    // Why the typed address cannot be sent ("" while empty or well formed).
    Q_PROPERTY(QString inviteEmailHint READ inviteEmailHint NOTIFY inviteChanged)
    // [{id, name}]: every Role except `owner`, in the Workspace's order.
    Q_PROPERTY(QVariantList assignableRoles READ assignableRoles NOTIFY workspaceChanged)

    Q_PROPERTY(QString permissionsRoleName READ permissionsRoleName NOTIFY permissionsChanged)
    Q_PROPERTY(QStringList permissionsList READ permissionsList NOTIFY permissionsChanged)
    Q_PROPERTY(bool permissionsOpen READ permissionsOpen NOTIFY permissionsChanged)

    Q_PROPERTY(QString nameField READ nameField WRITE setNameField NOTIFY nameChanged)
    Q_PROPERTY(bool renaming READ renaming NOTIFY nameChanged)
    Q_PROPERTY(bool canSaveName READ canSaveName NOTIFY nameChanged)
    Q_PROPERTY(int maxNameLength READ maxNameLength CONSTANT)

public:
    // The tabs, in the tab strip's order.
    enum class Tab { Invitations, Members, Roles, Settings };
    Q_ENUM(Tab)

    static constexpr int MinNameLength = 2;
    static constexpr int MaxNameLength = 120;

    explicit AdministrationViewModel(QObject *parent = nullptr);
    AdministrationViewModel(AdministrationActions actions, WorkspaceStore *store, QObject *parent = nullptr);

    RootController *controller() const { return m_controller; }
    void setController(RootController *controller);

    Tab tab() const { return m_tab; }
    void setTab(Tab tab);

    QString organizationName() const;
    QString slug() const;
    bool canInvite() const;
    bool canRename() const;
    int activeCount() const;

    QString search() const { return m_search; }
    void setSearch(const QString &text);
    KeyedRowModel *members() const { return m_members; }
    KeyedRowModel *invitations() const { return m_invitations; }
    KeyedRowModel *roles() const { return m_roles; }

    bool inviteOpen() const { return m_inviteOpen; }
    QString inviteEmail() const { return m_inviteEmail; }
    QString inviteRoleId() const { return m_inviteRoleId; }
    int inviteRoleIndex() const;
    bool inviteBusy() const { return m_inviteBusy; }
    bool canSendInvite() const;
    QString inviteEmailHint() const;
    QVariantList assignableRoles() const;
    void setInviteEmail(const QString &value);
    void setInviteRoleId(const QString &value);

    QString permissionsRoleName() const { return m_permissionsRoleName; }
    QStringList permissionsList() const { return m_permissionsList; }
    bool permissionsOpen() const { return !m_permissionsRoleName.isEmpty(); }

    QString nameField() const { return m_nameField; }
    // Typing beyond 120 characters is refused: the text is cut there.
    void setNameField(const QString &value);
    bool renaming() const { return m_renaming; }
    bool canSaveName() const;
    int maxNameLength() const { return MaxNameLength; }

    Q_INVOKABLE void openInvite();
    Q_INVOKABLE void closeInvite();
    Q_INVOKABLE void showPermissions(const QString &roleId);
    Q_INVOKABLE void closePermissions();

    // The row and form actions; each resolves when its call has ended.
    Q_INVOKABLE QCoro::QmlTask changeRole(const QString &memberId, const QString &roleId);
    Q_INVOKABLE QCoro::QmlTask toggleStatus(const QString &memberId);
    Q_INVOKABLE QCoro::QmlTask removeMember(const QString &memberId);
    Q_INVOKABLE QCoro::QmlTask revokeInvitation(const QString &invitationId);
    Q_INVOKABLE QCoro::QmlTask sendInvite();
    Q_INVOKABLE QCoro::QmlTask saveName();

    // The awaitable forms (tests).
    QCoro::Task<Result<void>> updateRole(QString memberId, QString roleId);
    QCoro::Task<Result<void>> switchStatus(QString memberId);
    QCoro::Task<Result<void>> remove(QString memberId);
    QCoro::Task<Result<void>> revoke(QString invitationId);
    QCoro::Task<Result<void>> invite();
    QCoro::Task<Result<void>> rename();

    // The status a click on the member's status button sends.
    static QString oppositeStatus(const QString &status);

Q_SIGNALS:
    void controllerChanged();
    void tabChanged();
    void workspaceChanged();
    void searchChanged();
    void inviteChanged();
    void permissionsChanged();
    void nameChanged();

private:
    void attach(AdministrationActions actions, WorkspaceStore *store);
    void onWorkspace();
    // Sets the view state afresh for the current organisation.
    void resetState();
    void rebuildRows();
    QString preselectedRoleId() const;
    bool has(QLatin1StringView permission) const;
    // Runs a row action with the row marked busy until it ends.
    QCoro::Task<Result<void>> rowAction(QString rowId, QCoro::Task<Result<void>> task);

    QPointer<RootController> m_controller;
    QPointer<WorkspaceStore> m_store;
    AdministrationActions m_actions;
    WorkspacePtr m_workspace;
    QString m_organizationId;

    Tab m_tab = Tab::Members;
    QString m_search;
    KeyedRowModel *m_members;
    KeyedRowModel *m_invitations;
    KeyedRowModel *m_roles;
    QSet<QString> m_pending; // member and invitation ids whose call runs

    bool m_inviteOpen = false;
    QString m_inviteEmail;
    QString m_inviteRoleId;
    bool m_inviteBusy = false;

    QString m_permissionsRoleName;
    QStringList m_permissionsList;

    QString m_nameField;
    bool m_renaming = false;
};
