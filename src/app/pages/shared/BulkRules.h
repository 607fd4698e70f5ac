#pragma once

#include <QJsonObject>
#include <QLatin1StringView>

// Rules every bulk action of the lists shares. Pure.
namespace BulkRules {

// Whether the organisation's role lets the user do what the permission
// names. An organisation record without a permission list says nothing
// either way: then the service decides, as for the row's own button.
bool mayAct(const QJsonObject &organization, QLatin1StringView permission);

} // namespace BulkRules
