#pragma once

#include "service/RecordList.h"
#include "service/Series.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <memory>

// metric key -> points, per device. A map: a hash of five entries takes
// room for dozens, which at many devices is a good part of the heap.
using DeviceSeries = QMap<QString, SeriesList>;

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
    // Kept compactly: the per-device lists are most of the heap after the series.
    QHash<QString, RecordList> metrics; // device id -> TelemetryPoint list
    QHash<QString, RecordList> snapshots; // device id -> Snapshot list
    QHash<QString, RecordList> modules; // device id -> DeviceModule list
    QHash<QString, DeviceSeries> series; // device id -> metric key -> points
    // device id -> snapshot category -> the member names of that snapshot's
    // rows in order of first appearance in the answer (QJsonObject sorts its
    // keys, so the order is read from the answer's text)
    QHash<QString, QHash<QString, QStringList>> snapshotColumns;

    // Readers accept a missing entry and treat it as empty.
    RecordList metricsOf(const QString &deviceId) const { return metrics.value(deviceId); }
    RecordList snapshotsOf(const QString &deviceId) const { return snapshots.value(deviceId); }
    RecordList modulesOf(const QString &deviceId) const { return modules.value(deviceId); }
    SeriesList seriesOf(const QString &deviceId, const QString &metricKey) const
    {
        return series.value(deviceId).value(metricKey);
    }
};

using WorkspacePtr = std::shared_ptr<const Workspace>;
