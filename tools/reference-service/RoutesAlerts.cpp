/*
 * Lists an organization's alert events, newest trigger first, and lets a user acknowledge an open
 * one. Both handlers work on c.org->alerts, and acknowledge changes the stored record in place, so
 * the next listing shows the new status.
 */
#include "ListOrder.h"
#include "RecordBuilders.h"
#include "Router.h"
#include "Validation.h"

namespace {

ApiResponse listAlerts(Context &c)
{
    const auto limit = Validation::limit(c.request.queryValue(QStringLiteral("limit")), 100, 500);
    if (!limit)
        return Envelope::validation(QStringLiteral("Der Wert für limit ist ungültig."));
    return Envelope::ok(newestFirst(c.org->alerts, "last_triggered_at", *limit));
}

ApiResponse acknowledge(Context &c)
{
    QJsonObject *alert = findById(c.org->alerts, c.param("alert"));
    if (!alert)
        return Envelope::notFound(QStringLiteral("Das Ereignis wurde nicht gefunden."));
    // Acknowledging is a one-time step: the first call moves the alert away from open, so a second
    // one gets a conflict and cannot replace the first user's note.
    if (alert->value(QLatin1String("status")).toString() != QLatin1String("open"))
        return Envelope::conflict(QStringLiteral("Nur offene Ereignisse können bestätigt werden."));
    Build::setAlertStatus(*alert, QStringLiteral("acknowledged"), c.user->id, c.text("note"), c.now);
    return Envelope::ok(*alert);
}

} // namespace

void registerAlertRoutes(Router &router)
{
    const QString base = QStringLiteral("/organizations/{org}/alert-events");
    router.add(QStringLiteral("GET"), base, listAlerts, {true, QStringLiteral("alerts.read")});
    router.add(QStringLiteral("POST"), base + QStringLiteral("/{alert}/acknowledge"), acknowledge,
               {true, QStringLiteral("alerts.manage")});
}
