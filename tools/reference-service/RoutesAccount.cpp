/*
 * Answers the endpoints for the signed-in account, its organisations and its invitations. Handlers
 * check everything first and change the store afterwards, so a refused request leaves it as it
 * was. They use c.user, and c.org on {org} routes, without testing for null, because the router
 * has already checked both. The two invitation handlers share pendingInvitation, which yields
 * either the records to change or the finished error answer.
 */
#include "RecordBuilders.h"
#include "Router.h"
#include "TimeText.h"

#include <QJsonArray>
#include <algorithm>
#include <variant>

namespace {

bool isOwner(const QJsonObject &member)
{
    return member.value(QLatin1String("role_key")).toString() == QLatin1String("owner");
}

ApiResponse me(Context &c) { return Envelope::ok(c.user->record()); }

ApiResponse deleteAccount(Context &c)
{
    // text() gives an empty string for a missing password, which would equal the empty password of
    // an account that has none; the second condition refuses that case.
    if (c.text("password") != c.user->password || c.user->password.isEmpty())
        return Envelope::fail(403, QStringLiteral("Das Passwort ist nicht korrekt."),
                              QStringLiteral("invalid_password"));
    if (c.text("confirmation") != QLatin1String("DELETE"))
        return Envelope::validation(QStringLiteral("Bitte bestätigen Sie die Löschung mit DELETE."));
    const bool deleteOwned = c.body.value(QLatin1String("delete_owned_organizations")).toBool(false);
    // Collects the ids before anything is removed, so the conflict below can still refuse with the
    // store untouched.
    QStringList owned;
    for (OrgData &org : c.store.orgs) {
        const QJsonObject *member = org.membership(c.user->id);
        if (member && isOwner(*member))
            owned.append(org.id());
    }
    if (!owned.isEmpty() && !deleteOwned)
        return Envelope::conflict(
            QStringLiteral("Sie sind Inhaber von Organisationen. Übertragen oder löschen Sie diese zuerst."));
    // Owned organisations go as a whole; in the remaining ones just the caller's membership is
    // removed.
    c.store.orgs.removeIf([&](const OrgData &org) { return owned.contains(org.id()); });
    for (OrgData &org : c.store.orgs)
        org.members.removeIf(
            [&](const QJsonObject &m) { return m.value(QLatin1String("user_id")).toString() == c.user->id; });
    // The id is copied because removing the account can destroy the record c.user points to while
    // the comparison still needs it.
    const QString userId = c.user->id;
    c.store.tokens.revokeUser(userId);
    c.store.accounts.removeIf([&](const Account &a) { return a.id == userId; });
    // The pointer no longer refers to a valid account, so it is cleared before the context is used
    // further.
    c.user = nullptr;
    return Envelope::ok(QJsonValue::Null);
}

ApiResponse listOrganizations(Context &c)
{
    // An account without memberships gets an empty list, not an error.
    QJsonArray list;
    for (OrgData &org : c.store.orgs)
        if (org.membership(c.user->id))
            list.append(c.store.organizationFor(org, c.user->id));
    return Envelope::ok(list);
}

ApiResponse createOrganization(Context &c)
{
    // Trimmed before it is measured, so a name of blanks counts as empty and surrounding blanks do
    // not use up the 80 characters.
    const QString name = c.text("name").trimmed();
    if (name.isEmpty() || name.size() > 80)
        return Envelope::validation(
            QStringLiteral("Bitte geben Sie einen Namen mit höchstens 80 Zeichen an."));
    // The order matters: roles and member are built with the id from the record, and the first
    // member needs the owner role, so the roles must be in place before it.
    OrgData org;
    org.record = Build::organization(newId(), name, c.now);
    org.roles = Build::roles(org.id());
    org.members.append(Build::member(newId(), org.id(), *c.user, *org.roleByKey(QStringLiteral("owner")),
                                     QStringLiteral("active"), c.now));
    c.store.orgs.append(org);
    // Answers from the stored copy, not the local one, and with 201 because something was created.
    return Envelope::ok(c.store.organizationFor(c.store.orgs.last(), c.user->id), 201);
}

// The route demands organization.update, so the router has refused callers without it before this
// runs.
ApiResponse updateOrganization(Context &c)
{
    const QString name = c.text("name").trimmed();
    if (name.isEmpty() || name.size() > 80)
        return Envelope::validation(
            QStringLiteral("Bitte geben Sie einen Namen mit höchstens 80 Zeichen an."));
    c.org->record.insert(QStringLiteral("name"), name);
    return Envelope::ok(c.store.organizationFor(*c.org, c.user->id));
}

ApiResponse leaveOrganization(Context &c)
{
    // Not null here, since the router lets only members through to {org} routes.
    QJsonObject *member = c.org->membership(c.user->id);
    if (isOwner(*member)) {
        // Counts active owners only. With two owners of whom one is not active the result is 1,
        // and the active one may not leave.
        const auto owners
            = std::count_if(c.org->members.begin(), c.org->members.end(), [](const QJsonObject &m) {
                  return isOwner(m) && m.value(QLatin1String("status")).toString() == QLatin1String("active");
              });
        if (owners <= 1)
            return Envelope::conflict(
                QStringLiteral("Als einziger Inhaber können Sie die Organisation nicht verlassen."));
    }
    // Copied out first because removeIf can move or destroy the entry that member points to.
    const QString memberId = member->value(QLatin1String("id")).toString();
    c.org->members.removeIf(
        [&](const QJsonObject &m) { return m.value(QLatin1String("id")).toString() == memberId; });
    return Envelope::ok(QJsonValue::Null);
}

// The pending invitation of a token, or a failure answer.
std::variant<std::pair<OrgData *, QJsonObject *>, ApiResponse> pendingInvitation(Context &c)
{
    // An unknown token, a vanished organisation or invitation, one already answered and an expired
    // one all end in the same 400, so the caller does not learn which applied. An expiry time that
    // cannot be parsed counts as 0 and therefore as expired; one equal to the current time is
    // still valid.
    const auto ref = c.store.invitationTokens.find(c.text("token"));
    OrgData *org = ref != c.store.invitationTokens.end() ? c.store.org(ref->organizationId) : nullptr;
    QJsonObject *invitation = org ? findById(org->invitations, ref->invitationId) : nullptr;
    if (!invitation || invitation->value(QLatin1String("status")).toString() != QLatin1String("pending")
        || TimeText::parse(invitation->value(QLatin1String("expires_at")).toString()).value_or(0) < c.now)
        return Envelope::fail(400, QStringLiteral("Die Einladung ist ungültig oder abgelaufen."),
                              QStringLiteral("invalid_token"));
    // Holding the token is not enough: the address must match too, ignoring case.
    if (invitation->value(QLatin1String("email")).toString().toLower() != c.user->email.toLower())
        return Envelope::fail(403, QStringLiteral("Diese Einladung gilt für eine andere E-Mail-Adresse."),
                              QStringLiteral("invitation_email_mismatch"));
    // Both pointers lead into the store, so callers can change the invitation in place but must
    // not use them after altering the lists that hold them.
    return std::pair{org, invitation};
}

ApiResponse acceptInvitation(Context &c)
{
    auto found = pendingInvitation(c);
    if (auto *failure = std::get_if<ApiResponse>(&found))
        return *failure;
    auto [org, invitation] = std::get<std::pair<OrgData *, QJsonObject *>>(found);
    // This refusal and the next leave the invitation pending and its token in place.
    if (org->membership(c.user->id))
        return Envelope::conflict(QStringLiteral("Sie sind bereits Mitglied dieser Organisation."));
    // The invitation holds just the role's id, and the role may have been deleted since it was
    // sent.
    const auto role = org->role(invitation->value(QLatin1String("role_id")).toString());
    if (!role)
        return Envelope::conflict(QStringLiteral("Die Rolle dieser Einladung besteht nicht mehr."));
    // From here on nothing can refuse, so status, membership and token change together.
    invitation->insert(QStringLiteral("status"), QStringLiteral("accepted"));
    org->members.append(Build::member(newId(), org->id(), *c.user, *role, QStringLiteral("active"), c.now));
    // The token is removed so that it cannot be used a second time.
    c.store.invitationTokens.remove(c.text("token"));
    return Envelope::ok(c.store.organizationFor(*org, c.user->id));
}

// Needs neither the role nor a membership check, because nobody joins; a declined invitation can
// still be found in its organisation by its status.
ApiResponse declineInvitation(Context &c)
{
    auto found = pendingInvitation(c);
    if (auto *failure = std::get_if<ApiResponse>(&found))
        return *failure;
    std::get<std::pair<OrgData *, QJsonObject *>>(found).second->insert(QStringLiteral("status"),
                                                                        QStringLiteral("declined"));
    c.store.invitationTokens.remove(c.text("token"));
    return Envelope::ok(QJsonValue::Null);
}

} // namespace

void registerAccountRoutes(Router &router)
{
    // Routes without options keep the default of requiring sign-in, which me and the others depend
    // on.
    router.add(QStringLiteral("GET"), QStringLiteral("/users/me"), me);
    router.add(QStringLiteral("DELETE"), QStringLiteral("/users/me"), deleteAccount);
    router.add(QStringLiteral("GET"), QStringLiteral("/organizations"), listOrganizations);
    router.add(QStringLiteral("POST"), QStringLiteral("/organizations"), createOrganization);
    router.add(QStringLiteral("PATCH"), QStringLiteral("/organizations/{org}"), updateOrganization,
               {true, QStringLiteral("organization.update")});
    // No permission is named, so any member may call it; the rule about the last owner is left to
    // the handler.
    router.add(QStringLiteral("POST"), QStringLiteral("/organizations/{org}/leave"), leaveOrganization);
    // The path has no {org} because the caller is not a member yet, and the router would answer
    // 404; the organisation comes from the token instead.
    router.add(QStringLiteral("POST"), QStringLiteral("/auth/invitations/accept"), acceptInvitation);
    router.add(QStringLiteral("POST"), QStringLiteral("/auth/invitations/decline"), declineInvitation);
}
