/*
 * Manages who belongs to an organization: its members, their roles and status, and the invitations
 * sent to new people. All handlers work on the lists in c.org, and invite also leaves a token in
 * c.store that leads back to the invitation. The owner is kept apart throughout: that membership
 * can be neither changed nor removed, and the owner role can be neither assigned nor offered in an
 * invitation.
 */
#include "RecordBuilders.h"
#include "Router.h"
#include "TimeText.h"
#include "Validation.h"

#include <QJsonArray>

namespace {

// Goes by the role_key copied into the member record, which is why updateMember has to keep that
// copy in step with role_id.
bool isOwner(const QJsonObject &record)
{
    return record.value(QLatin1String("role_key")).toString() == QLatin1String("owner");
}

ApiResponse ownerProtected()
{
    return Envelope::fail(403, QStringLiteral("Die Mitgliedschaft des Inhabers kann nicht geändert werden."),
                          QStringLiteral("owner_protected"));
}

ApiResponse listMembers(Context &c) { return Envelope::ok(toArray(c.org->members)); }
ApiResponse listInvitations(Context &c) { return Envelope::ok(toArray(c.org->invitations)); }
ApiResponse listRoles(Context &c) { return Envelope::ok(toArray(c.org->roles)); }

// Changes role, status or both. A field missing from the body takes its stored value and so counts
// as unchanged. Everything is checked before the first insert, so a refused request leaves the
// member as it was.
ApiResponse updateMember(Context &c)
{
    QJsonObject *member = findById(c.org->members, c.param("member"));
    if (!member)
        return Envelope::notFound(QStringLiteral("Das Mitglied wurde nicht gefunden."));
    const QString roleId = c.body.contains(QLatin1String("role_id"))
        ? c.text("role_id")
        : member->value(QLatin1String("role_id")).toString();
    const QString status = c.body.contains(QLatin1String("status"))
        ? c.text("status")
        : member->value(QLatin1String("status")).toString();
    const bool roleChanges = roleId != member->value(QLatin1String("role_id")).toString();
    const bool statusChanges = status != member->value(QLatin1String("status")).toString();
    // Role and status need different permissions, and a caller with neither is refused even if
    // nothing would change. Someone with just members.remove may suspend a member and may send the
    // current role_id along, but a different role_id is forbidden.
    if ((roleChanges && !c.can("members.roles.update")) || (statusChanges && !c.can("members.remove"))
        || (!c.can("members.roles.update") && !c.can("members.remove")))
        return Envelope::forbidden();
    if (isOwner(*member))
        return ownerProtected();
    const auto role = c.org->role(roleId);
    if (!role)
        return Envelope::validation(QStringLiteral("Die Rolle wurde nicht gefunden."));
    // Together with the isOwner test above this keeps the owner role where it is: it can be
    // neither taken away nor given to a second member here.
    if (role->value(QLatin1String("key")).toString() == QLatin1String("owner"))
        return Envelope::validation(QStringLiteral("Die Inhaberrolle kann nicht vergeben werden."));
    // Also applies to a status taken over from the record, so a member in some other state needs a
    // valid status in the same request as a new role.
    if (status != QLatin1String("active") && status != QLatin1String("suspended"))
        return Envelope::validation(QStringLiteral("Der Status muss active oder suspended sein."));
    const QString key = role->value(QLatin1String("key")).toString();
    // The record holds the role three times, as id, key and display name. They must change
    // together, or lists and isOwner would disagree with the assigned role.
    member->insert(QStringLiteral("role_id"), roleId);
    member->insert(QStringLiteral("role_key"), key);
    member->insert(QStringLiteral("role_name"), Build::membershipRoleName(key));
    member->insert(QStringLiteral("status"), status);
    return Envelope::ok(*member);
}

ApiResponse removeMember(Context &c)
{
    QJsonObject *member = findById(c.org->members, c.param("member"));
    if (!member)
        return Envelope::notFound(QStringLiteral("Das Mitglied wurde nicht gefunden."));
    if (isOwner(*member))
        return ownerProtected();
    // The id is copied out for the comparison. member points into the list and must not be used
    // once removeIf has run.
    const QString id = c.param("member");
    c.org->members.removeIf(
        [&](const QJsonObject &m) { return m.value(QLatin1String("id")).toString() == id; });
    return Envelope::ok(QJsonValue::Null);
}

ApiResponse invite(Context &c)
{
    const QString email = c.text("email").trimmed();
    if (!Validation::isEmail(email))
        return Envelope::validation(QStringLiteral("Bitte geben Sie eine gültige E-Mail-Adresse an."));
    const auto role = c.org->role(c.text("role_id"));
    // An unknown role and the owner role get the same answer.
    if (!role || role->value(QLatin1String("key")).toString() == QLatin1String("owner"))
        return Envelope::validation(QStringLiteral("Bitte wählen Sie eine gültige Rolle."));
    for (const QJsonObject &member : c.org->members)
        if (member.value(QLatin1String("email")).toString().toLower() == email.toLower())
            return Envelope::conflict(QStringLiteral("Diese Person ist bereits Mitglied der Organisation."));
    // Just pending invitations block a new one; after a revocation the same address can be invited
    // again.
    for (const QJsonObject &invitation : c.org->invitations)
        if (invitation.value(QLatin1String("email")).toString().toLower() == email.toLower()
            && invitation.value(QLatin1String("status")).toString() == QLatin1String("pending"))
            return Envelope::conflict(
                QStringLiteral("Für diese E-Mail-Adresse besteht bereits eine offene Einladung."));
    // The invitation runs for 7 days. The record gets the inviting user's id and a copy of the
    // role data.
    const QJsonObject record = Build::invitation(newId(), c.org->id(), email, *role, c.user->id,
                                                 QStringLiteral("pending"), c.now, c.now + 7 * TimeText::day);
    c.org->invitations.prepend(record);
    const QString token = randomToken("inv_");
    // The token leads to both the organization and the invitation, so it can be resolved without
    // an organization in the path. It goes into the store and the mail but not into the record, so
    // neither this answer nor the list of invitations reveals it.
    c.store.invitationTokens.insert(token,
                                    InvitationRef{c.org->id(), record.value(QLatin1String("id")).toString()});
    c.store.sendMail(QStringLiteral("invitation"), email, token, c.now);
    return Envelope::ok(record, 201);
}

ApiResponse revokeInvitation(Context &c)
{
    QJsonObject *invitation = findById(c.org->invitations, c.param("invitation"));
    if (!invitation)
        return Envelope::notFound(QStringLiteral("Die Einladung wurde nicht gefunden."));
    // Keeps finished invitations unchanged; a second revocation gets a conflict.
    if (invitation->value(QLatin1String("status")).toString() != QLatin1String("pending"))
        return Envelope::conflict(QStringLiteral("Nur offene Einladungen können widerrufen werden."));
    invitation->insert(QStringLiteral("status"), QStringLiteral("revoked"));
    return Envelope::ok(QJsonValue::Null);
}

} // namespace

void registerMemberRoutes(Router &router)
{
    const QString org = QStringLiteral("/organizations/{org}");
    const RouteOptions read{true, QStringLiteral("members.read")};
    const RouteOptions inviting{true, QStringLiteral("members.invite")};
    router.add(QStringLiteral("GET"), org + QStringLiteral("/members"), listMembers, read);
    // No permission is named here because either of two may be enough, depending on which fields
    // change. updateMember decides that itself, so its check must not be dropped.
    router.add(QStringLiteral("PATCH"), org + QStringLiteral("/members/{member}"), updateMember);
    router.add(QStringLiteral("DELETE"), org + QStringLiteral("/members/{member}"), removeMember,
               {true, QStringLiteral("members.remove")});
    router.add(QStringLiteral("GET"), org + QStringLiteral("/invitations"), listInvitations, read);
    router.add(QStringLiteral("POST"), org + QStringLiteral("/invitations"), invite, inviting);
    router.add(QStringLiteral("DELETE"), org + QStringLiteral("/invitations/{invitation}"), revokeInvitation,
               inviting);
    router.add(QStringLiteral("GET"), org + QStringLiteral("/roles"), listRoles);
}
