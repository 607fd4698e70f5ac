#pragma once

#include "service/DeviceIndex.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQmlIntegration>

// The fixed set of maintenance actions the agent carries out, with their
// German texts and risk classes, and the labels and colour words of the
// states a RemoteAction passes through. Pure functions.
namespace ActionCatalogue {
Q_NAMESPACE
QML_ELEMENT

struct Entry {
    QString type;
    QString label;
    QString detail;
};
// In the order of the request dialog's list.
const QList<Entry> &entries();

// "critical" for process.terminate, "elevated" for service.restart and
// agent.restart, "low" for every other type.
QString riskOf(const QString &actionType);
bool needsApproval(const QString &actionType);
// Known types by their label; an unknown type shows itself, never as a
// harmless known one.
QString labelOf(const QString &actionType);

// Texts and colour words; unknown values show themselves in grey.
QString riskLabel(const QString &risk);
QString riskTone(const QString &risk);
QString statusLabel(const QString &status);
QString statusTone(const QString &status);

// The history's filters: active is queued, delivered or running; approval
// is waiting for approval; completed is every final state.
enum class Filter { All, Active, Approval, Completed };
Q_ENUM_NS(Filter)

bool passes(const QString &status, Filter filter);

// What an approver must see: "nginx.service", "PID 4711 · KILL"; "" when none.
QString parametersText(const QJsonObject &action);

// The status as it stands at `nowMs`: one still waiting (for approval or
// delivery) past its `expires_at` can no longer happen and counts as
// "expired", whatever the record last said.
QString statusAt(const QJsonObject &action, qint64 nowMs);

struct Counters {
    int pendingApproval = 0;
    int active = 0;
    int succeeded = 0;
};
Counters counters(const QJsonArray &actions, qint64 nowMs);

// One history row: id, label, parametersText, reason, deviceName,
// deviceDetail, riskLabel, riskTone, statusLabel, statusTone, errorMessage,
// createdText, canApprove, approveEnabled, approveTooltip, canCancel; for
// assistive technology accessibleSummary (what the row shows) and
// accessibleTarget (action and device, what its buttons act on).
// An action whose validity window has passed offers no buttons and says so.
QVariantMap row(const QJsonObject &action, const DeviceIndex &devices, const QString &userId, qint64 nowMs);

} // namespace ActionCatalogue
