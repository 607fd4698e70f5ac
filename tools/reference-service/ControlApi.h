#pragma once

#include "ApiTypes.h"
#include "Faults.h"
#include "State.h"

#include <QJsonArray>

// Requests the service received (control requests excepted).
class RequestLog
{
public:
    void append(const QString &method, const QString &target, const QHash<QString, QString> &headers,
                const QByteArray &body);
    void clear() { m_entries = {}; }
    const QJsonArray &entries() const { return m_entries; }

private:
    QJsonArray m_entries;
};

// The test-only API under /__control/: log, faults, token and alert controls.
class ControlApi
{
public:
    ControlApi(Store &store, Faults &faults, RequestLog &log) : m_store(store), m_faults(faults), m_log(log)
    {
    }
    ApiResponse handle(const ApiRequest &request, qint64 nowMs);

private:
    ApiResponse addAlert(const QJsonObject &body, qint64 nowMs);
    ApiResponse changeAlert(const QString &id, const QJsonObject &body, qint64 nowMs);
    ApiResponse tokens(const ApiRequest &request);
    ApiResponse patchRecord(const QString &list, const QString &id, const QJsonObject &body);
    // Moves a report or a remote action to the status in the body, with the
    // timestamps (and failure texts) that status carries.
    ApiResponse advance(const QString &list, const QString &id, const QJsonObject &body, qint64 nowMs);
    // Changes the profile a device's telemetry is computed from.
    ApiResponse setTelemetry(const QString &deviceId, const QJsonObject &body);

    Store &m_store;
    Faults &m_faults;
    RequestLog &m_log;
};
