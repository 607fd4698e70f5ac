/*
 * Builds pairs of a path to read again and a function that puts the answer into the Workspace. The
 * function runs later, once the answer is there, so it captures its ids and member by value. It
 * works on a copy of the Workspace it is given and returns that one unchanged when the answer does
 * not fit.
 */
#include "app/core/Touched.h"

#include "service/ApiClientSupport.h"
#include "service/Records.h"

namespace {

QString organizationPath(const QString &organizationId)
{
    return QLatin1StringView("/organizations/") + ApiClientSupport::segment(organizationId);
}

} // namespace

Touched Touched::list(const QString &organizationId, WorkspaceLoader::ChangedList list)
{
    const WorkspaceLoader::OrganizationList changed = WorkspaceLoader::organizationList(list);
    return {organizationPath(organizationId) + changed.path,
            [member = changed.member](const Workspace &current, const QJsonValue &answer) {
                if (!answer.isArray())
                    return current;
                Workspace next = current;
                // The captured member pointer selects the list, so this one function serves
                // whichever list was asked for.
                next.*member = answer.toArray();
                return next;
            }};
}

Touched Touched::modules(const QString &organizationId, const QString &deviceId)
{
    return {organizationPath(organizationId) + QLatin1StringView("/devices/")
                + ApiClientSupport::segment(deviceId) + QLatin1StringView("/modules"),
            [deviceId](const Workspace &current, const QJsonValue &answer) {
                if (!answer.isArray())
                    return current;
                Workspace next = current;
                // Replaces the entry of this device only; the modules of other devices stay as
                // they are.
                next.modules.insert(deviceId, answer.toArray());
                return next;
            }};
}

Touched Touched::organization(const QString &organizationId)
{
    return {QStringLiteral("/organizations"),
            [organizationId](const Workspace &current, const QJsonValue &answer) {
                // The answer is a whole list, of which one record is wanted. An answer that is no
                // array becomes an empty one here, so it ends like a list without this
                // organisation: nothing changes.
                const std::optional<QJsonObject> found = Records::findById(answer.toArray(), organizationId);
                if (!found)
                    return current;
                // The switcher's list stays as loaded, as after a rename.
                Workspace next = current;
                next.organization = *found;
                return next;
            }};
}
