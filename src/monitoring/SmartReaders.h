#pragma once

#include "service/Workspace.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <optional>

// Readers of the `smart` snapshot, whose disk entries follow the JSON report
// of the smartmontools disk tool. Every member may be missing or of another
// type; a reader then gives no value.
namespace Derivations {

// The `devices` of the smart snapshot's `data` (only entries that are objects
// or lists); empty when there is no such list.
QJsonArray smartDisks(const Workspace &ws, const QString &deviceId);
// `smart_status.passed` when it is a truth value.
std::optional<bool> smartPassed(const QJsonObject &disk);
// `temperature.current` in °C when it is a number.
std::optional<double> smartTemperature(const QJsonObject &disk);
// `power_on_time.hours` when it is a number.
std::optional<double> smartPowerOnHours(const QJsonObject &disk);
// `model_name`, else `device.name` (non-empty texts), else "Datenträger".
QString smartDiskLabel(const QJsonObject &disk);

} // namespace Derivations
