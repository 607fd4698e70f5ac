#pragma once

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <limits>
#include <memory>

// One point of a metric series, stored compactly: only the derivations read
// series, and a large organisation has millions of points. `labels` is shared
// between points with equal labels (implicit sharing), so it costs a pointer.
struct SeriesPoint {
    // observedAtMs of a point whose `observed_at` did not parse; derivations
    // leave such points out of all time arithmetic.
    static constexpr qint64 NoTime = std::numeric_limits<qint64>::min();
    // value of a point whose `value` is null or no number: the point carries
    // no reading, and derivations drop it rather than read it as 0.
    static constexpr double NoValue = std::numeric_limits<double>::quiet_NaN();

    qint64 observedAtMs = 0;
    double value = 0;
    double minimum = 0;
    double maximum = 0;
    qint64 sampleCount = 0;
    QJsonObject labels;

    bool hasValue() const { return value == value; } // NaN is unequal to itself
};

using SeriesList = QList<SeriesPoint>;
// metric key -> points, per device
using DeviceSeries = QHash<QString, SeriesList>;

// The complete picture of one organisation. A value: nobody changes it in
// place; a change makes a new Workspace in which only the changed member is
// new (all members are implicitly shared, so copying is cheap).
struct Workspace {
    QJsonObject organization;
    QJsonArray organizations;
    QJsonObject user;
    QJsonArray devices;
    QJsonArray alerts;
    QJsonArray members;
    QJsonArray invitations;
    QJsonArray roles;
    QJsonArray reports;
    QJsonArray reportSchedules;
    QJsonArray remoteActions;
    QJsonArray registrationCodes;
    QHash<QString, QJsonArray> metrics; // device id -> TelemetryPoint list
    QHash<QString, QJsonArray> snapshots; // device id -> Snapshot list
    QHash<QString, QJsonArray> modules; // device id -> DeviceModule list
    QHash<QString, DeviceSeries> series; // device id -> metric key -> points

    // Readers accept a missing entry and treat it as empty.
    QJsonArray metricsOf(const QString &deviceId) const { return metrics.value(deviceId); }
    QJsonArray snapshotsOf(const QString &deviceId) const { return snapshots.value(deviceId); }
    QJsonArray modulesOf(const QString &deviceId) const { return modules.value(deviceId); }
    SeriesList seriesOf(const QString &deviceId, const QString &metricKey) const
    {
        return series.value(deviceId).value(metricKey);
    }
};

using WorkspacePtr = std::shared_ptr<const Workspace>;
