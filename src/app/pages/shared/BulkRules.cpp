/*
 * Consults the permission check only when a list is present; an empty array counts as a list.
 */
#include "app/pages/shared/BulkRules.h"

#include "service/Records.h"

namespace BulkRules {

bool mayAct(const QJsonObject &organization, QLatin1StringView permission)
{
    if (!organization.value(QLatin1StringView("permissions")).isArray())
        return true;
    return Records::hasPermission(organization, permission);
}

} // namespace BulkRules
