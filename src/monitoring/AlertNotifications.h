#pragma once

#include "service/LocalSettings.h"

#include <QJsonObject>
#include <QString>
#include <optional>

// Which alert changes raise a desktop notification, and its German texts.
// Pure functions over AlertEvent and Device records.
namespace AlertNotifications {

// The notifications' own label of a metric key ("CPU-Auslastung", ...); an
// unknown key is its own label. The alert lists of the pages use another table.
QString metricLabel(const QString &metricKey);

// Only warning and critical alerts ever notify.
bool hasNotifiableSeverity(const QJsonObject &alert);

// Whether an alert of a fresh poll notifies, given the status it had at the
// previous poll (nullopt: not listed then). New warning/critical alerts that
// are open or acknowledged notify, and known ones that turn resolved.
bool qualifies(const QJsonObject &alert, const std::optional<QString> &previousStatus);

// Whether the operator's level lets a qualifying alert through: everything,
// critical alerts only (their resolution included), or nothing.
bool admittedBy(NotificationLevel level, const QJsonObject &alert);

// "Tessivo · Kritisch: {label}", "Tessivo · Warnung: {label}" or, for a
// resolved alert, "Tessivo · {label} behoben".
QString title(const QJsonObject &alert);

// "{device}: {observed} · Schwelle {threshold}" or, for a resolved alert,
// "{device}: Der überwachte Wert befindet sich wieder im normalen Bereich.".
// Without the device: "Unbekanntes Gerät".
QString body(const QJsonObject &alert, const std::optional<QJsonObject> &device);

} // namespace AlertNotifications
