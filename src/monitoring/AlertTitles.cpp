/*
 * Looks an alert's metric key up in a fixed table of German titles, which is built on the first
 * call and shared by later ones.
 */
#include "monitoring/AlertTitles.h"

#include <QHash>

QString alertTitle(const QString &metricKey)
{
    // The CPU titles say "kritisch" whatever the alert's severity.
    static const QHash<QString, QString> titles{
        {QStringLiteral("cpu.utilization_percent"), QStringLiteral("CPU-Auslastung kritisch")},
        {QStringLiteral("cpu.usage_percent"), QStringLiteral("CPU-Auslastung kritisch")},
        {QStringLiteral("agent.offline_seconds"), QStringLiteral("Gerät nicht erreichbar")},
        {QStringLiteral("storage.usage_percent"), QStringLiteral("Speicherplatz wird knapp")},
        {QStringLiteral("os_update.pending"), QStringLiteral("Updates verfügbar")},
        {QStringLiteral("os_update.pending_count"), QStringLiteral("Updates verfügbar")},
    };
    // The key is also the default value, so an unknown key comes back unchanged.
    return titles.value(metricKey, metricKey);
}

QString alertTitle(const QJsonObject &alert)
{
    // A missing or non-text metric_key becomes an empty key, which gives an empty title.
    return alertTitle(alert.value(QStringLiteral("metric_key")).toString());
}
