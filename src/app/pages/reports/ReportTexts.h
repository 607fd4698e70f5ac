#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QVariantMap>

// The reports page's labels, colour words and rows. Pure functions.
namespace ReportTexts {

// Unknown values show themselves (in grey where coloured).
QString kindLabel(const QString &kind);
QString kindTone(const QString &kind);
QString statusLabel(const QString &status);
QString frequencyLabel(const QString &frequency);

struct Counts {
    int reports = 0;
    int completed = 0;
    int activeSchedules = 0;
    double storedBytes = 0;
};
Counts counts(const QJsonArray &reports, const QJsonArray &schedules);

// id, title, fileName, kindLabel, kindTone, rangeText, generatedText,
// failureText, sizeText, canDownload; for assistive technology
// accessibleSummary (what the row shows) and accessibleTarget (title and
// period, what its buttons act on).
QVariantMap reportRow(const QJsonObject &report);
// id, name, detailText, nextRunText, isEnabled, switchLabel.
QVariantMap scheduleRow(const QJsonObject &schedule);

} // namespace ReportTexts
