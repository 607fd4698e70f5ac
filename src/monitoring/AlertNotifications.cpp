/*
 * Decides from an alert's JSON fields whether a change deserves a desktop notification, and writes
 * the German text for it. qualifies weighs severity and the step from the previous status,
 * admittedBy applies the operator's level, and title and body build the two texts. No state is
 * kept between calls, so the caller has to bring the status it saw last.
 */
#include "monitoring/AlertNotifications.h"

#include "monitoring/Formatters.h"
#include "service/Records.h"

namespace AlertNotifications {

namespace {

const QString Resolved = QStringLiteral("resolved");

bool isResolved(const QJsonObject &alert)
{
    return Records::str(alert, QLatin1StringView("status")) == Resolved;
}

} // namespace

QString metricLabel(const QString &metricKey)
{
    if (metricKey == MetricKey::CpuUtilization || metricKey == MetricKey::CpuUsage)
        return QStringLiteral("CPU-Auslastung");
    if (metricKey == MetricKey::AgentOffline)
        return QStringLiteral("Gerät nicht erreichbar");
    if (metricKey == MetricKey::StorageUsage)
        return QStringLiteral("Speicherauslastung");
    if (metricKey == MetricKey::OsUpdatePending || metricKey == MetricKey::OsUpdatePendingCount)
        return QStringLiteral("Updates verfügbar");
    return metricKey;
}

bool hasNotifiableSeverity(const QJsonObject &alert)
{
    const QString severity = Records::str(alert, QLatin1StringView("severity"));
    return severity == QLatin1String("warning") || severity == QLatin1String("critical");
}

bool qualifies(const QJsonObject &alert, const std::optional<QString> &previousStatus)
{
    if (!hasNotifiableSeverity(alert))
        return false;
    const QString status = Records::str(alert, QLatin1StringView("status"));
    // An alert that is already resolved when first listed stays silent.
    if (!previousStatus)
        return status == QLatin1String("open") || status == QLatin1String("acknowledged");
    // Only the step into resolved counts for a known alert: open to acknowledged is silent, and so
    // is resolved back to open.
    return *previousStatus != Resolved && status == Resolved;
}

bool admittedBy(NotificationLevel level, const QJsonObject &alert)
{
    switch (level) {
    case NotificationLevel::All:
        return true;
    case NotificationLevel::CriticalOnly:
        return Records::str(alert, QLatin1StringView("severity")) == QLatin1String("critical");
    case NotificationLevel::None:
        return false;
    }
    // Reached only by a value outside the enumerators, which then lets the alert through.
    return true;
}

QString title(const QJsonObject &alert)
{
    const QString label = metricLabel(Records::str(alert, QLatin1StringView("metric_key")));
    // Tested before severity, so a critical alert that has ended reads "behoben" and not
    // "Kritisch".
    if (isResolved(alert))
        return QStringLiteral("Tessivo · %1 behoben").arg(label);
    if (Records::str(alert, QLatin1StringView("severity")) == QLatin1String("critical"))
        return QStringLiteral("Tessivo · Kritisch: %1").arg(label);
    return QStringLiteral("Tessivo · Warnung: %1").arg(label);
}

QString body(const QJsonObject &alert, const std::optional<QJsonObject> &device)
{
    const std::optional<QString> name
        = device ? Records::optStr(*device, QLatin1StringView("name")) : std::nullopt;
    const QString deviceName = name.value_or(QStringLiteral("Unbekanntes Gerät"));
    if (isResolved(alert))
        return deviceName + QStringLiteral(": Der überwachte Wert befindet sich wieder im normalen Bereich.");
    // The three-argument arg fills all markers in one pass, so a "%2" inside a device name is not
    // replaced.
    return QStringLiteral("%1: %2 · Schwelle %3")
        .arg(deviceName,
             Formatters::formatNumber(Records::optNum(alert, QLatin1StringView("observed_value"))),
             Formatters::formatNumber(Records::optNum(alert, QLatin1StringView("threshold_value"))));
}

} // namespace AlertNotifications
