/*
 * Decodes query parameters and builds the JSON answers that handlers return. A success holds its
 * payload under "data", a failure holds a message and a code under "error". The named failures all
 * go through fail(), so their shape is set in one place and they differ in status, code and text.
 */
#include "ApiTypes.h"

#include <QJsonDocument>
#include <QUrl>

QString ApiRequest::queryValue(const QString &name) const
{
    const QString raw = query.queryItemValue(name, QUrl::FullyEncoded);
    QString plus = raw;
    // Plus signs must become blanks before percent-decoding: "a%2Bb+c" then gives "a+b c". The
    // other way round, the encoded plus would turn into a blank too.
    plus.replace(QLatin1Char('+'), QLatin1Char(' '));
    return QUrl::fromPercentEncoding(plus.toUtf8());
}

namespace Envelope {

ApiResponse ok(const QJsonValue &data, int status)
{
    ApiResponse response;
    response.status = status;
    response.body = QJsonDocument(QJsonObject{{QStringLiteral("data"), data}}).toJson(QJsonDocument::Compact);
    return response;
}

ApiResponse fail(int status, const QString &message, const QString &code)
{
    ApiResponse response;
    response.status = status;
    const QJsonObject error{{QStringLiteral("message"), message}, {QStringLiteral("code"), code}};
    response.body
        = QJsonDocument(QJsonObject{{QStringLiteral("error"), error}}).toJson(QJsonDocument::Compact);
    return response;
}

ApiResponse unauthorized()
{
    return fail(401, QStringLiteral("Ihre Sitzung ist abgelaufen. Bitte melden Sie sich erneut an."),
                QStringLiteral("unauthorized"));
}

ApiResponse forbidden()
{
    return fail(403, QStringLiteral("Für diese Aktion fehlt Ihnen die Berechtigung."),
                QStringLiteral("forbidden"));
}

ApiResponse notFound(const QString &message)
{
    return fail(404, message.isEmpty() ? QStringLiteral("Der Eintrag wurde nicht gefunden.") : message,
                QStringLiteral("not_found"));
}

ApiResponse validation(const QString &message)
{
    return fail(422, message, QStringLiteral("validation_failed"));
}

ApiResponse conflict(const QString &message) { return fail(409, message, QStringLiteral("conflict")); }

} // namespace Envelope
