#pragma once

#include <QJsonObject>
#include <QString>

// Which selected actions "Ausgewählte freigeben" and "Ausgewählte
// abbrechen" act on. Pure.
namespace ActionBulk {

enum class Call { Approve, Cancel };

// Why the action is left out ("" when it is acted on): the same cases in
// which its row offers no button (wrong state; for approval also the
// user's own request), and a role without the permission for actions.
QString skipReason(const QJsonObject &action, Call call, const QString &userId, bool mayExecute,
                   qint64 nowMs);

} // namespace ActionBulk
