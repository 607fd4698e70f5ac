#pragma once

#include <QJsonObject>
#include <QString>

// Which selected alerts "Ausgewählte bestätigen" acknowledges. Pure.
namespace AlertBulk {

// Why the alert is left out ("" when it is acknowledged with the others):
// only open alerts can be acknowledged, and only with the permission.
QString skipReason(const QJsonObject &alert, bool mayManage);

} // namespace AlertBulk
