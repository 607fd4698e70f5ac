/*
 * Derives the administration page's members, invitations and role cards from a Workspace and a
 * Context, as maps with display texts and permission flags already worked out. The request code
 * looks these flags up in the shown rows before it sends anything, so a rule changed here changes
 * both what a row offers and what is accepted. The search narrows the members only. Nothing is
 * stored, so a new search, permission or pending set takes effect only when the rows are built
 * again.
 */
#include "app/pages/profile/AdministrationRows.h"

#include "monitoring/Formatters.h"
#include "service/Records.h"

using Records::str;

namespace {

constexpr QLatin1StringView OwnerKey{"owner"};

QVariantMap roleOption(const QJsonObject &role)
{
    return {{QStringLiteral("id"), Records::id(role)},
            {QStringLiteral("name"), str(role, QLatin1StringView("name"))}};
}

bool matches(const QJsonObject &member, const QString &search)
{
    // Trimmed so that a search of blanks alone keeps every member, and " ann " still finds
    // "Joanna".
    const QString needle = search.trimmed();
    if (needle.isEmpty())
        return true;
    return str(member, QLatin1StringView("display_name")).contains(needle, Qt::CaseInsensitive)
        || str(member, QLatin1StringView("email")).contains(needle, Qt::CaseInsensitive);
}

// Gives a position in the offered options, not in the Workspace's roles. With the roles owner,
// admin and operator the owner is left out, so admin is at 0 and operator at 1.
int indexOfId(const QVariantList &options, const QString &id)
{
    for (int i = 0; i < options.size(); ++i) {
        if (options.at(i).toMap().value(QStringLiteral("id")).toString() == id)
            return i;
    }
    return -1;
}

} // namespace

namespace AdministrationRows {

QVariantList assignableRoles(const Workspace &workspace)
{
    QVariantList options;
    for (const QJsonObject &role : Records::objects(workspace.roles)) {
        // Decided by the role's key, so the name under which the owner role is shown does not
        // matter.
        if (str(role, QLatin1StringView("key")) != OwnerKey)
            options.append(roleOption(role));
    }
    return options;
}

QList<QVariantMap> members(const Workspace &workspace, const Context &context)
{
    // Built once for all rows; a row that needs other options replaces its own copy.
    const QVariantList assignable = assignableRoles(workspace);
    QList<QVariantMap> rows;
    for (const QJsonObject &member : Records::objects(workspace.members)) {
        if (!matches(member, context.search))
            continue;
        const QString id = Records::id(member);
        const QString roleId = str(member, QLatin1StringView("role_id"));
        const QString status = str(member, QLatin1StringView("status"));
        const bool owner = str(member, QLatin1StringView("role_key")) == OwnerKey;
        // One's own membership is not changed from here: one click would lock
        // the operator out.
        const bool self = !context.selfUserId.isEmpty()
            && str(member, QLatin1StringView("user_id")) == context.selfUserId;
        const bool busy = context.pending.contains(id);
        // An owner's row and one's own offer no change at all, whatever the permissions. An empty
        // selfUserId makes no row one's own; without that check a member whose user_id reads as
        // empty text would match it.
        const bool protectedRow = owner || self;

        // Owners are never assigned here; an owner row shows its own role only.
        QVariantList options = assignable;
        // A role that is not assignable becomes the row's single option, so that roleIndex is 0
        // instead of -1 and the row can show it. If the Workspace does not hold the role either,
        // the id and role name from the member's own record take its place.
        if (indexOfId(options, roleId) < 0) {
            const std::optional<QJsonObject> role = Records::findById(workspace.roles, roleId);
            options
                = {role ? roleOption(*role)
                        : QVariantMap{{QStringLiteral("id"), roleId},
                                      {QStringLiteral("name"), str(member, QLatin1StringView("role_name"))}}};
        }

        const QString name = str(member, QLatin1StringView("display_name"));
        // Changing a role needs canUpdateRoles, while changing the status and removing both hang
        // on canRemove. A running request switches off the two editable flags but not removable,
        // so whoever acts on removable has to look at busy too.
        rows.append({
            {QStringLiteral("id"), id},
            {QStringLiteral("displayName"), name},
            {QStringLiteral("email"), str(member, QLatin1StringView("email"))},
            {QStringLiteral("initials"), Formatters::initials(name)},
            {QStringLiteral("roleId"), roleId},
            {QStringLiteral("roleOptions"), options},
            {QStringLiteral("roleIndex"), indexOfId(options, roleId)},
            {QStringLiteral("status"), status},
            {QStringLiteral("statusLabel"),
             status == QLatin1String("active") ? QStringLiteral("Aktiv") : QStringLiteral("Gesperrt")},
            {QStringLiteral("statusTone"),
             status == QLatin1String("active")          ? QStringLiteral("success")
                 : status == QLatin1String("suspended") ? QStringLiteral("danger")
                                                        : QString()},
            {QStringLiteral("roleEditable"), context.canUpdateRoles && !protectedRow && !busy},
            {QStringLiteral("statusEditable"), context.canRemove && !protectedRow && !busy},
            {QStringLiteral("removable"), context.canRemove && !protectedRow},
            {QStringLiteral("isSelf"), self},
            {QStringLiteral("busy"), busy},
        });
    }
    return rows;
}

QList<QVariantMap> invitations(const Workspace &workspace, const Context &context)
{
    QList<QVariantMap> rows;
    for (const QJsonObject &invitation : Records::objects(workspace.invitations)) {
        const QString id = Records::id(invitation);
        const QString email = str(invitation, QLatin1StringView("email"));
        const QString status = str(invitation, QLatin1StringView("status"));
        // The initials come from the address, as no display name is read for an invitation. Only a
        // pending one can be revoked, and as with removable a running request shows in busy alone.
        rows.append({
            {QStringLiteral("id"), id},
            {QStringLiteral("email"), email},
            {QStringLiteral("initials"), Formatters::initials(email)},
            {QStringLiteral("detail"),
             str(invitation, QLatin1StringView("role_name")) + QStringLiteral(" · ") + status},
            {QStringLiteral("expires"),
             Formatters::formatDate(str(invitation, QLatin1StringView("expires_at")))},
            {QStringLiteral("revocable"), context.canInvite && status == QLatin1String("pending")},
            {QStringLiteral("busy"), context.pending.contains(id)},
        });
    }
    return rows;
}

QList<QVariantMap> roleCards(const Workspace &workspace)
{
    // Counts the members per role in one pass instead of searching them again for each card. A
    // role id seen for the first time starts at 0 and becomes 1; a role without members is absent
    // from the hash and reads as 0 below. Status plays no part, so suspended members are counted
    // as well.
    QHash<QString, int> counts;
    for (const QJsonObject &member : Records::objects(workspace.members))
        ++counts[str(member, QLatin1StringView("role_id"))];
    QList<QVariantMap> rows;
    for (const QJsonObject &role : Records::objects(workspace.roles)) {
        const int count = counts.value(Records::id(role));
        rows.append({
            {QStringLiteral("id"), Records::id(role)},
            {QStringLiteral("name"), str(role, QLatin1StringView("name"))},
            {QStringLiteral("description"), roleDescription(str(role, QLatin1StringView("key")))},
            {QStringLiteral("memberCount"), count},
            {QStringLiteral("memberCountText"), QStringLiteral("%1 Mitglied(er)").arg(count)},
        });
    }
    return rows;
}

// Counts by status, unlike the role cards: two active members and one suspended give 2 here, but 3
// over the cards if their roles are all listed.
int activeMemberCount(const Workspace &workspace)
{
    int count = 0;
    for (const QJsonObject &member : Records::objects(workspace.members))
        count += str(member, QLatin1StringView("status")) == QLatin1String("active") ? 1 : 0;
    return count;
}

QString roleDescription(const QString &key)
{
    if (key == QLatin1String("owner"))
        return QStringLiteral("Vollständiger Zugriff auf alle Bereiche und Einstellungen.");
    if (key == QLatin1String("admin"))
        return QStringLiteral("Verwaltet Geräte, Mitglieder und Alarmregeln.");
    if (key == QLatin1String("operator"))
        return QStringLiteral("Überwacht Geräte und bearbeitet Ereignisse.");
    // Reached by every key not named above, an empty one included, so a role with another key
    // still gets a text. The texts are for display; the flags of the rows do not depend on them.
    return QStringLiteral("Lesender Zugriff auf Geräte und Messwerte.");
}

} // namespace AdministrationRows
