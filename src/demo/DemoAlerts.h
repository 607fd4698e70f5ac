#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace Demo {

struct AlertSeed {
    QString id;
    int deviceIndex = 0; // position in deviceProfiles()
    QString severity;
    QString status;
    QString metricKey;
    double observedValue = 0;
    double thresholdValue = 0;
    qint64 secondsAgo = 0; // last trigger, seconds before T
};

// An AlertEvent as the service would report it for the given figures.
QJsonObject alertRecord(const AlertSeed &seed, qint64 timeBaseMs);

// The demo's five alerts: three open, one acknowledged, one resolved.
QJsonArray alertRecords(qint64 timeBaseMs);

} // namespace Demo
