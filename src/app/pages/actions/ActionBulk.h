#pragma once

#include <QJsonObject>
#include <QString>

// Which selected actions "Ausgewählte freigeben" and "Ausgewählte
// abbrechen" act on. Pure.
namespace ActionBulk {

enum class Call { Approve, Cancel };

// Why the action is left out ("" when it is acted on): the cases in which
// its row offers no usable button (wrong state; for approval also the
// user's own request). As for the row's buttons, the role's permission is
// the service's to check.
QString skipReason(const QJsonObject &action, Call call, const QString &userId, qint64 nowMs);

} // namespace ActionBulk
