#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <QUrlQuery>

// One request as the server received it, reduced to what handlers need.
struct ApiRequest {
    QString method; // upper case
    QString target; // path with query, as received
    QStringList segments; // decoded path segments after /api/v1
    QUrlQuery query; // raw query; read with queryValue()
    QHash<QString, QString> headers; // lower-case names
    QByteArray body;

    QString header(const QString &lowerName) const { return headers.value(lowerName); }
    // A query parameter, form-decoded ('+' is a blank).
    QString queryValue(const QString &name) const;
};

// An answer before it is written; faults may still change how it is written.
struct ApiResponse {
    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/json";
    QList<std::pair<QByteArray, QByteArray>> extraHeaders;
};

namespace Envelope {
ApiResponse ok(const QJsonValue &data, int status = 200);
ApiResponse fail(int status, const QString &message, const QString &code);
ApiResponse unauthorized();
ApiResponse forbidden();
ApiResponse notFound(const QString &message = {});
ApiResponse validation(const QString &message);
ApiResponse conflict(const QString &message);
} // namespace Envelope
