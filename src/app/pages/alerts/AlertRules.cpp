#include "app/pages/alerts/AlertRules.h"

#include "app/pages/shared/AlertSeverity.h"

#include "monitoring/AlertTitles.h"
#include "monitoring/Formatters.h"
#include "service/Records.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace AlertRules {

namespace {
QString status(const QJsonObject &alert) { return Records::str(alert, "status"_L1); }
QString severity(const QJsonObject &alert) { return Records::str(alert, "severity"_L1); }

// Text made only of blanks counts as missing, but text that is kept is returned untrimmed.
QString orMissing(const std::optional<QString> &text)
{
    return text && !text->trimmed().isEmpty() ? *text : Formatters::missing();
}
} // namespace

bool passesState(const QJsonObject &alert, StateFilter filter)
{
    const QString state = status(alert);
    switch (filter) {
    case StateFilter::Active:
        return state == "open"_L1 || state == "acknowledged"_L1;
    case StateFilter::Acknowledged:
        return state == "acknowledged"_L1;
    case StateFilter::Resolved:
        return state == "resolved"_L1;
    case StateFilter::All:
        break;
    }
    return true;
}

// An empty choice means no restriction, and both conditions must hold. With "critical" and no
// device, critical alerts of every device pass.
bool passesNarrowing(const QJsonObject &alert, const QString &severityChoice, const QString &deviceId)
{
    if (!severityChoice.isEmpty() && severity(alert) != severityChoice)
        return false;
    return deviceId.isEmpty() || Records::str(alert, "device_id"_L1) == deviceId;
}

// Each total has its own rule, so they need not add up to the number of alerts. A resolved info
// counts under infos and resolved, a resolved warning under resolved only, and an acknowledged
// critical alert under none.
Counts counts(const QJsonArray &alerts)
{
    Counts result;
    for (const QJsonObject &alert : Records::objects(alerts)) {
        const QString state = status(alert);
        const QString level = severity(alert);
        result.critical += level == "critical"_L1 && state == "open"_L1;
        result.warnings += level == "warning"_L1 && state != "resolved"_L1;
        result.infos += level == "info"_L1;
        result.resolved += state == "resolved"_L1;
    }
    return result;
}

QString severityLabel(const QString &level) { return alertSeverity(level).label; }

namespace {

WireValue statusValue(const QString &state)
{
    static const QList<WireValue> table{
        {u"open"_s, u"Offen"_s, u"red"_s},
        {u"acknowledged"_s, u"Bestätigt"_s, u"orange"_s},
        {u"resolved"_s, u"Gelöst"_s, u"green"_s},
    };
    return wireValue(table, state, {{}, u"Unterdrückt"_s, u"grey"_s});
}

} // namespace

QString statusLabel(const QString &state) { return statusValue(state).label; }

// Both numbers stay optional up to formatNumber, so a missing value is not turned into 0 on the
// way.
QString valueLine(const QJsonObject &alert)
{
    return Formatters::formatNumber(Records::optNum(alert, "observed_value"_L1)) + u" · Schwelle "_s
        + Formatters::formatNumber(Records::optNum(alert, "threshold_value"_L1));
}

QStringList rowKeys(const QJsonArray &alerts)
{
    QStringList keys;
    QSet<QString> used;
    // Every entry counts, so that the keys stand beside the list's indexes.
    for (const QJsonValue &entry : alerts) {
        const QString id = Records::id(entry.toObject());
        QString key = id;
        for (int n = 2; used.contains(key); ++n)
            key = id + u'#' + QString::number(n);
        used.insert(key);
        keys.append(key);
    }
    return keys;
}

int occurrenceOf(const QJsonArray &alerts, qsizetype index)
{
    const QString id = Records::id(alerts.at(index).toObject());
    int earlier = 0;
    for (qsizetype i = 0; i < index; ++i)
        earlier += Records::id(alerts.at(i).toObject()) == id ? 1 : 0;
    return earlier;
}

QVariantMap row(const QJsonObject &alert, const DeviceIndex &devices, qint64 nowMs)
{
    const std::optional<QJsonObject> device = devices.find(Records::str(alert, "device_id"_L1));
    const QString state = status(alert);
    const QString title = alertTitle(alert);
    const QString deviceName = device ? Records::str(*device, "name"_L1) : u"Unbekannt"_s;
    const QString value = valueLine(alert);
    const QString last
        = Formatters::formatRelativeTime(Records::optStr(alert, "last_triggered_at"_L1), nowMs);
    const QString target = title + u", "_s + deviceName;
    return {
        {u"id"_s, Records::id(alert)},
        {u"severity"_s, severity(alert)},
        {u"severityLabel"_s, severityLabel(severity(alert))},
        {u"severityTone"_s, alertSeverity(severity(alert)).tone},
        {u"title"_s, title},
        {u"valueLine"_s, value},
        {u"deviceName"_s, deviceName},
        {u"platform"_s, device ? Records::str(*device, "platform"_L1) : QString()},
        {u"status"_s, state},
        {u"statusLabel"_s, statusLabel(state)},
        {u"statusTone"_s, statusValue(state).tone},
        {u"lastText"_s, last},
        {u"canAcknowledge"_s, state == "open"_L1},
        {u"accessibleTarget"_s, target},
        {u"accessibleSummary"_s,
         target + u", "_s + value + u", "_s + last + u", "_s + statusLabel(state).toLower()},
    };
}

QVariantMap detail(const QJsonObject &alert, const DeviceIndex &devices, qint64 nowMs)
{
    QVariantMap result = row(alert, devices, nowMs);
    const auto occurrences = Records::optNum(alert, "occurrence_count"_L1);
    result.insert(u"metricKey"_s, Records::str(alert, "metric_key"_L1));
    result.insert(u"firstText"_s, Formatters::formatDateTime(Records::str(alert, "first_triggered_at"_L1)));
    result.insert(u"lastDateText"_s, Formatters::formatDateTime(Records::str(alert, "last_triggered_at"_L1)));
    result.insert(u"occurrences"_s,
                  occurrences ? Formatters::formatNumber(*occurrences) : Formatters::missing());
    result.insert(u"acknowledgedText"_s,
                  Formatters::formatDateTime(Records::str(alert, "acknowledged_at"_L1)));
    result.insert(u"acknowledgmentNote"_s, orMissing(Records::optStr(alert, "acknowledgment_note"_L1)));
    result.insert(u"resolvedText"_s, Formatters::formatDateTime(Records::str(alert, "resolved_at"_L1)));
    result.insert(u"resolutionNote"_s, orMissing(Records::optStr(alert, "resolution_note"_L1)));
    return result;
}

} // namespace AlertRules
