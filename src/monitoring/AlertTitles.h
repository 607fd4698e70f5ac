#pragma once

#include <QJsonObject>
#include <QString>

// The title an alert shows in the alert feed and on the alerts page, by its
// metric key: "CPU-Auslastung kritisch", "Gerät nicht erreichbar", ...; any
// other key is shown as it is. (Desktop notifications use labels of their own.)
QString alertTitle(const QString &metricKey);
QString alertTitle(const QJsonObject &alert);
