#pragma once

#include "service/DeviceIndex.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QtQmlIntegration>

// What the alerts page derives from the Workspace's alerts: the state
// filters, the four count tiles and the texts of a row. Pure functions.
namespace AlertRules {
Q_NAMESPACE
QML_ELEMENT

// The list's state filters: active is open or acknowledged. Any other
// status (suppressed) passes only All.
enum class StateFilter { Active, Acknowledged, Resolved, All };
Q_ENUM_NS(StateFilter)

bool passesState(const QJsonObject &alert, StateFilter filter);
// The toolbar's narrowing; an empty choice lets every alert through.
bool passesNarrowing(const QJsonObject &alert, const QString &severity, const QString &deviceId);

struct Counts {
    int critical = 0; // critical and open
    int warnings = 0; // warning and not resolved
    int infos = 0; // info in any state
    int resolved = 0; // resolved, any severity
};
Counts counts(const QJsonArray &alerts);

QString severityLabel(const QString &severity); // Kritisch, Warnung, Hinweis
QString statusLabel(const QString &status); // Offen, Bestätigt, Gelöst, Unterdrückt
// "8.460 · Schwelle 300"
QString valueLine(const QJsonObject &alert);

// A key per alert, in the list's order: its id, and for a later alert with
// an id already seen, that id with "#2", "#3", ... The service should never
// repeat an id; if it does, each row still stands for its own entry.
QStringList rowKeys(const QJsonArray &alerts);
// How many alerts before `index` carry the same id (0 for the first).
int occurrenceOf(const QJsonArray &alerts, qsizetype index);

// One table row: id, severity, severityLabel, title, valueLine, deviceName,
// platform ("" for a device not in the Workspace), status, statusLabel,
// lastText, canAcknowledge; for assistive technology accessibleSummary (what
// the row shows, in reading order) and accessibleTarget (title and device,
// what the row's buttons act on).
QVariantMap row(const QJsonObject &alert, const DeviceIndex &devices, qint64 nowMs);
// The read-only detail of one alert: the row's members plus metricKey,
// firstText, occurrences, acknowledgedText, acknowledgmentNote,
// resolvedText, resolutionNote ("—" where absent).
QVariantMap detail(const QJsonObject &alert, const DeviceIndex &devices, qint64 nowMs);

} // namespace AlertRules
