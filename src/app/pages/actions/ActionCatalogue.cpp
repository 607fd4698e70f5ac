/*
 * Turns raw action records into what the actions page shows: texts, colour words, counters and
 * complete history rows. Both counters() and row() take the status from statusAt() first, so a
 * waiting action whose time has run out is counted and displayed alike. Labels and tones come from
 * constant tables looked up by wire value. The risk class that riskOf() derives from the type
 * decides about approval in the request form, while a history row shows the risk_level stored in
 * its record.
 */
#include "app/pages/actions/ActionCatalogue.h"

#include "app/pages/shared/WireValues.h"

#include "monitoring/Formatters.h"
#include "service/Records.h"

using namespace Qt::StringLiterals;

namespace ActionCatalogue {

namespace {
namespace State = RemoteActionState;

// Waiting for approval is neither active nor completed, so such an action appears only under the
// Approval and All filters.
bool isActive(const QString &status)
{
    return status == State::Queued || status == State::Delivered || status == State::Running;
}

bool isCompleted(const QString &status)
{
    return status == State::Succeeded || status == State::Failed || status == State::Rejected
        || status == State::Canceled || status == State::Expired;
}
} // namespace

// ActionRequestForm stores a position in this list as its type index and starts at 0, so the list
// must not become empty, and reordering it changes which type the form starts with. The list is
// built on the first call and lives until the program ends, which keeps the returned reference
// valid.
const QList<Entry> &entries()
{
    static const QList<Entry> list{
        {u"diagnostics.collect"_s, u"Diagnose anfordern"_s,
         u"Sichere Systemübersicht für die Fehleranalyse erfassen"_s},
        {u"configuration.refresh"_s, u"Konfiguration aktualisieren"_s,
         u"Module und Einstellungen erneut vom Server laden"_s},
        {u"service.restart"_s, u"Dienst neu starten"_s,
         u"Einen genau benannten Systemdienst kontrolliert neu starten"_s},
        {u"process.terminate"_s, u"Prozess beenden"_s, u"Einen Prozess über seine Kennung beenden"_s},
        {u"agent.restart"_s, u"Agent neu starten"_s, u"Den Tessivo-Agenten sauber beenden und neu starten"_s},
    };
    return list;
}

// Types not named here fall through to "low", so a type added to entries() needs no approval until
// it gets a case of its own.
QString riskOf(const QString &actionType)
{
    if (actionType == "process.terminate"_L1)
        return u"critical"_s;
    if (actionType == "service.restart"_L1 || actionType == "agent.restart"_L1)
        return u"elevated"_s;
    return u"low"_s;
}

// Elevated and critical both need approval: agent.restart gives true, configuration.refresh gives
// false.
bool needsApproval(const QString &actionType) { return riskOf(actionType) != "low"_L1; }

QString labelOf(const QString &actionType)
{
    for (const Entry &entry : entries()) {
        if (entry.type == actionType)
            return entry.label;
    }
    return actionType;
}

namespace {

WireValue riskValue(const QString &risk)
{
    static const QList<WireValue> table{
        {u"low"_s, u"Niedrig"_s, u"green"_s},
        {u"elevated"_s, u"Erhöht"_s, u"orange"_s},
        {u"critical"_s, u"Kritisch"_s, u"red"_s},
    };
    return wireValue(table, risk, {{}, {}, u"grey"_s});
}

} // namespace

QString riskLabel(const QString &risk) { return riskValue(risk).label; }

QString riskTone(const QString &risk) { return riskValue(risk).tone; }

namespace {

WireValue statusValue(const QString &status)
{
    static const QList<WireValue> table{
        {State::PendingApproval, u"Freigabe ausstehend"_s, u"orange"_s},
        {State::Queued, u"Eingeplant"_s, u"blue"_s},
        {State::Delivered, u"Zugestellt"_s, u"blue"_s},
        {State::Running, u"Wird ausgeführt"_s, u"blue"_s},
        {State::Succeeded, u"Erfolgreich"_s, u"green"_s},
        {State::Failed, u"Fehlgeschlagen"_s, u"red"_s},
        {State::Rejected, u"Abgelehnt"_s, u"red"_s},
        {State::Canceled, u"Abgebrochen"_s, u"grey"_s},
        {State::Expired, u"Abgelaufen"_s, u"grey"_s},
    };
    return wireValue(table, status, {{}, {}, u"grey"_s});
}

} // namespace

QString statusLabel(const QString &status) { return statusValue(status).label; }

QString statusTone(const QString &status) { return statusValue(status).tone; }

bool passes(const QString &status, Filter filter)
{
    switch (filter) {
    case Filter::Active:
        return isActive(status);
    case Filter::Approval:
        return status == State::PendingApproval;
    case Filter::Completed:
        return isCompleted(status);
    // All leaves the switch for the final return. A status that belongs to no group, such as an
    // unknown one, therefore passes under All alone.
    case Filter::All:
        break;
    }
    return true;
}

QString parametersText(const QJsonObject &action)
{
    const QJsonObject parameters = Records::obj(action, "parameters"_L1);
    // The presence of the key decides, not its value: an action with both keys shows its service
    // name, and an empty service_name does not fall through to the pid.
    if (parameters.contains("service_name"_L1))
        return Records::str(parameters, "service_name"_L1);
    if (parameters.contains("pid"_L1)) {
        const QString signal = Records::str(parameters, "signal"_L1);
        const QString pid = u"PID "_s + Formatters::plainNumber(Records::num(parameters, "pid"_L1));
        return signal.isEmpty() ? pid : pid + u" · "_s + signal;
    }
    return {};
}

QString statusAt(const QJsonObject &action, qint64 nowMs)
{
    const QString status = Records::str(action, "status"_L1);
    // Only the two waiting states can run out. A running action keeps its status even after
    // expires_at has passed.
    if (status != State::PendingApproval && status != State::Queued)
        return status;
    const std::optional<qint64> expires = Records::timestampMs(action, "expires_at"_L1);
    // The limit itself already counts as expired: with expires_at at 1000, a nowMs of 999 keeps
    // "queued" and 1000 gives "expired". Without a timestamp the stored status stands.
    return expires && *expires <= nowMs ? QString(State::Expired) : status;
}

Counters counters(const QJsonArray &actions, qint64 nowMs)
{
    Counters result;
    for (const QJsonObject &action : Records::objects(actions)) {
        const QString status = statusAt(action, nowMs);
        // Each comparison adds 0 or 1. The three conditions exclude one another, and failed,
        // rejected, canceled or expired actions raise none of the counters.
        result.pendingApproval += status == State::PendingApproval;
        result.active += isActive(status);
        result.succeeded += status == State::Succeeded;
    }
    return result;
}

QVariantMap row(const QJsonObject &action, const DeviceIndex &devices, const QString &userId, qint64 nowMs)
{
    const QString status = statusAt(action, nowMs);
    const QString deviceId = Records::str(action, "device_id"_L1);
    const std::optional<QJsonObject> device = devices.find(deviceId);
    // The same test as in ActionBulk::skipReason(); the two must change together, or the bulk run
    // and the row's button would disagree.
    const bool ownRequest = !userId.isEmpty() && Records::str(action, "requested_by_user_id"_L1) == userId;
    const QString parameters = parametersText(action);
    // The hint about the second person takes precedence over the parameters, because it explains
    // why the button is disabled.
    const QString approveTooltip = ownRequest ? u"Eine zweite Person muss freigeben"_s
        : parameters.isEmpty()                ? u"Prüfen und freigeben"_s
                                              : u"Prüfen und freigeben: "_s + parameters;
    const QString label = labelOf(Records::str(action, "action_type"_L1));
    // An action outlives its device in the list: without a device record the name becomes a fixed
    // text and deviceDetail carries the raw device id instead of the host name.
    const QString deviceName = device ? Records::str(*device, "name"_L1) : u"Unbekanntes Gerät"_s;
    const QString created = Formatters::formatRelativeTime(Records::optStr(action, "created_at"_L1), nowMs);
    const QString target = label + u", "_s + deviceName;
    // canApprove follows the state and approveEnabled the requester, so a user's own pending
    // request has canApprove true but approveEnabled false. canCancel covers the same two states
    // that skipReason() accepts for cancelling.
    return {
        {u"id"_s, Records::id(action)},
        {u"label"_s, label},
        {u"parametersText"_s, parameters},
        {u"reason"_s, Records::str(action, "reason"_L1)},
        {u"deviceName"_s, deviceName},
        {u"deviceDetail"_s, device ? Records::str(*device, "hostname"_L1) : deviceId},
        {u"riskLabel"_s, riskLabel(Records::str(action, "risk_level"_L1))},
        {u"riskTone"_s, riskTone(Records::str(action, "risk_level"_L1))},
        {u"statusLabel"_s, statusLabel(status)},
        {u"statusTone"_s, statusTone(status)},
        {u"errorMessage"_s, Records::str(action, "error_message"_L1)},
        {u"createdText"_s, created},
        {u"canApprove"_s, status == State::PendingApproval},
        {u"approveEnabled"_s, !ownRequest},
        {u"approveTooltip"_s, approveTooltip},
        {u"canCancel"_s, status == State::PendingApproval || status == State::Queued},
        {u"accessibleTarget"_s, target},
        {u"accessibleSummary"_s,
         target + u", "_s + riskLabel(Records::str(action, "risk_level"_L1)) + u", "_s + statusLabel(status)
             + u", "_s + created},
    };
}

} // namespace ActionCatalogue
