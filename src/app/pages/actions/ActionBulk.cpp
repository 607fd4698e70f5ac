/*
 * Decides for one action whether a bulk approval or cancellation leaves it out, judged by its
 * status at nowMs rather than the stored one.
 */
#include "app/pages/actions/ActionBulk.h"

#include "app/pages/actions/ActionCatalogue.h"
#include "service/Records.h"

using namespace Qt::StringLiterals;

namespace ActionBulk {

QString skipReason(const QJsonObject &action, Call call, const QString &userId, qint64 nowMs)
{
    const QString status = ActionCatalogue::statusAt(action, nowMs);
    const QString label = ActionCatalogue::statusLabel(status);
    if (call == Call::Approve) {
        if (status != "pending_approval"_L1)
            return u"Übersprungen: wartet nicht auf Freigabe (%1)."_s.arg(label);
        // With an empty user id the comparison is skipped, since it would otherwise match a record
        // that names no requester.
        if (!userId.isEmpty() && Records::str(action, "requested_by_user_id"_L1) == userId)
            return u"Übersprungen: eigene Anfrage, eine zweite Person muss freigeben."_s;
        return {};
    }
    if (status != "pending_approval"_L1 && status != "queued"_L1)
        return u"Übersprungen: kann nicht mehr abgebrochen werden (%1)."_s.arg(label);
    return {};
}

} // namespace ActionBulk
