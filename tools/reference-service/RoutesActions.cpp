/*
 * Handles an organization's remote actions: listing them, requesting one for a device, approving
 * and canceling. All handlers work on c.org->actions. createAction stores a record as
 * pending_approval or queued depending on the risk of its type, approve moves a waiting record on
 * to queued, and cancel closes a record in either state. Nothing here runs an action on a device;
 * the handlers just keep the record and its status.
 */
#include "ListOrder.h"
#include "RecordBuilders.h"
#include "Router.h"
#include "TimeText.h"
#include "Validation.h"

namespace {

// Points at the stored record itself, so approve and cancel change the list by writing through it.
// It is null for an unknown id, which callers must test first.
QJsonObject *action(Context &c) { return findById(c.org->actions, c.param("action")); }

ApiResponse noAction() { return Envelope::notFound(QStringLiteral("Die Aktion wurde nicht gefunden.")); }

ApiResponse listActions(Context &c)
{
    const auto limit = Validation::limit(c.request.queryValue(QStringLiteral("limit")), 100, 500);
    // An unusable limit is refused instead of being replaced by a default.
    if (!limit)
        return Envelope::validation(QStringLiteral("Der Wert für limit ist ungültig."));
    return Envelope::ok(newestFirst(c.org->actions, "created_at", *limit));
}

// Returns the message for the first problem found, or nullopt when the parameters will do. Types
// other than the two tested here pass without any check of their parameters.
std::optional<QString> parameterProblem(const QString &type, const QJsonObject &parameters)
{
    if (type == QLatin1String("service.restart")
        && parameters.value(QLatin1String("service_name")).toString().trimmed().isEmpty())
        return QStringLiteral("Bitte geben Sie den Namen des Dienstes an.");
    if (type == QLatin1String("process.terminate")) {
        const auto pid = Validation::wholeNumber(parameters, "pid");
        // A missing pid and one of zero or below end in the same message; 1 is the smallest
        // accepted.
        if (!pid || *pid <= 0)
            return QStringLiteral("Bitte geben Sie eine gültige Prozesskennung an.");
        const QString signal = parameters.value(QLatin1String("signal")).toString();
        // The comparison is exact, so "term" or an absent signal is refused too.
        if (signal != QLatin1String("TERM") && signal != QLatin1String("KILL"))
            return QStringLiteral("Das Signal muss TERM oder KILL sein.");
    }
    return std::nullopt;
}

ApiResponse createAction(Context &c)
{
    if (!findById(c.org->devices, c.param("device")))
        return Envelope::notFound(QStringLiteral("Das Gerät wurde nicht gefunden."));
    const QString type = c.text("action_type");
    if (!Build::isKnownAction(type))
        return Envelope::validation(QStringLiteral("Unbekannte Aktion."));
    const QJsonValue parametersValue = c.body.value(QLatin1String("parameters"));
    // Leaving parameters out is fine and yields an empty object below. An explicit JSON null is
    // neither undefined nor an object, so it is refused.
    if (!parametersValue.isUndefined() && !parametersValue.isObject())
        return Envelope::validation(QStringLiteral("parameters muss ein Objekt sein."));
    const QJsonObject parameters = parametersValue.toObject();
    if (const auto problem = parameterProblem(type, parameters))
        return Envelope::validation(*problem);
    const QString reason = c.text("reason").trimmed();
    // The length counts after trimming: "  ok  " has 2 characters left and fails.
    if (reason.size() < 5 || reason.size() > 500)
        return Envelope::validation(QStringLiteral("Bitte begründen Sie die Aktion mit 5 bis 500 Zeichen."));
    const QString risk = Build::riskOf(type);
    // Every risk other than "low" needs approval, including a level added later.
    const bool approval = risk != QLatin1String("low");
    const bool confirmed = c.text("confirmation") == QLatin1String("CONFIRM");
    // Confirmation by the requester comes before approval by a colleague; without it no record is
    // created. Low-risk actions pass unconfirmed, and the record keeps which it was.
    if (approval && !confirmed)
        return Envelope::fail(422, QStringLiteral("Diese Aktion muss ausdrücklich bestätigt werden."),
                              QStringLiteral("confirmation_required"));
    const QJsonObject record
        = Build::remoteAction(newId(), c.org->id(), c.param("device"), c.user->id, type,
                              approval ? QStringLiteral("pending_approval") : QStringLiteral("queued"),
                              parameters, reason, confirmed, c.now);
    c.org->actions.prepend(record);
    return Envelope::ok(record, 201);
}

ApiResponse approve(Context &c)
{
    QJsonObject *record = action(c);
    if (!record)
        return noAction();
    // Since approving sets the status to queued, a second approval of the same action ends here
    // with a conflict.
    if (record->value(QLatin1String("status")).toString() != QLatin1String("pending_approval"))
        return Envelope::conflict(QStringLiteral("Diese Aktion wartet nicht auf eine Freigabe."));
    // The requester's id is stored in the record, so the two people can be told apart even though
    // both hold the same permission.
    if (record->value(QLatin1String("requested_by_user_id")).toString() == c.user->id)
        return Envelope::fail(403, QStringLiteral("Eigene Anfragen können nicht selbst freigegeben werden."),
                              QStringLiteral("self_approval"));
    record->insert(QStringLiteral("status"), QStringLiteral("queued"));
    record->insert(QStringLiteral("approved_by_user_id"), c.user->id);
    record->insert(QStringLiteral("approved_at"), TimeText::iso(c.now));
    record->insert(QStringLiteral("approval_note"), c.text("note"));
    record->insert(QStringLiteral("updated_at"), TimeText::iso(c.now));
    return Envelope::ok(*record);
}

ApiResponse cancel(Context &c)
{
    QJsonObject *record = action(c);
    if (!record)
        return noAction();
    const QString status = record->value(QLatin1String("status")).toString();
    // A queued action can still be canceled, whether it was approved or never needed approval. A
    // repeated cancel gets the conflict.
    if (status != QLatin1String("pending_approval") && status != QLatin1String("queued"))
        return Envelope::conflict(QStringLiteral("Diese Aktion kann nicht mehr abgebrochen werden."));
    record->insert(QStringLiteral("status"), QStringLiteral("canceled"));
    record->insert(QStringLiteral("completed_at"), TimeText::iso(c.now));
    record->insert(QStringLiteral("cancellation_note"), c.text("note"));
    record->insert(QStringLiteral("updated_at"), TimeText::iso(c.now));
    return Envelope::ok(*record);
}

} // namespace

void registerActionRoutes(Router &router)
{
    const QString org = QStringLiteral("/organizations/{org}");
    // Requesting, approving and canceling share this permission, so the route does not separate
    // requester from approver; approve has to do that itself.
    const RouteOptions execute{true, QStringLiteral("remote_actions.execute")};
    router.add(QStringLiteral("GET"), org + QStringLiteral("/remote-actions"), listActions,
               {true, QStringLiteral("devices.read")});
    router.add(QStringLiteral("POST"), org + QStringLiteral("/devices/{device}/remote-actions"), createAction,
               execute);
    router.add(QStringLiteral("POST"), org + QStringLiteral("/remote-actions/{action}/approve"), approve,
               execute);
    router.add(QStringLiteral("POST"), org + QStringLiteral("/remote-actions/{action}/cancel"), cancel,
               execute);
}
