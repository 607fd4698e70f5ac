#include "app/pages/alerts/AlertBulk.h"

#include "app/pages/alerts/AlertRules.h"
#include "service/Records.h"

using namespace Qt::StringLiterals;

namespace AlertBulk {

QString skipReason(const QJsonObject &alert)
{
    const QString status = Records::str(alert, "status"_L1);
    if (status == "open"_L1)
        return {};
    return u"Übersprungen: nicht offen (%1)."_s.arg(AlertRules::statusLabel(status));
}

} // namespace AlertBulk
