#pragma once

#include "service/Workspace.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

// The rows of the administration lists, derived from a Workspace. Pure
// functions: the view model feeds them into its list models.
namespace AdministrationRows {

// Who may do what, and which rows are waiting for their call.
struct Context {
    bool canUpdateRoles = false;
    bool canRemove = false;
    bool canInvite = false;
    QString selfUserId; // the signed-in account (its own row is protected)
    QSet<QString> pending; // member / invitation ids whose call runs
    QString search; // member filter on name or e-mail
};

// [{id, name}] of every Role except `owner`, in the Workspace's order.
QVariantList assignableRoles(const Workspace &workspace);

// Members: id, displayName, email, initials, roleId, roleOptions, roleIndex,
// status, statusLabel, statusTone, roleEditable, statusEditable, removable,
// busy.
QList<QVariantMap> members(const Workspace &workspace, const Context &context);
// Invitations: id, email, initials, detail, expires, revocable, busy.
QList<QVariantMap> invitations(const Workspace &workspace, const Context &context);
// Role cards: id, name, description, memberCount, memberCountText.
QList<QVariantMap> roleCards(const Workspace &workspace);

int activeMemberCount(const Workspace &workspace);

// The role card's line for a Role key.
QString roleDescription(const QString &key);

} // namespace AdministrationRows
