#pragma once

#include <QJsonObject>
#include <QString>

// Which selected alerts "Ausgewählte bestätigen" acknowledges. Pure.
namespace AlertBulk {

// Why the alert is left out ("" when it is acknowledged with the others):
// only open alerts can be acknowledged. As for the row's own button, the
// role's permission is the service's to check.
QString skipReason(const QJsonObject &alert);

} // namespace AlertBulk
