#pragma once

#include "service/ApiClient.h"
#include "service/Failure.h"
#include "service/HttpTransport.h"
#include "service/JsonBody.h"

#include <QByteArray>
#include <QString>

// Pieces shared by the client's request machinery and its operations.
namespace ApiClientSupport {

// The Failure for an answer outside 200..299: the service's message, or the
// generic text with the status when the body carries none.
Failure failureFromAnswer(const HttpResponse &answer);
// A success answer whose `data` is not of the kind the operation returns.
Failure unexpectedAnswer();
// The member `data` of a success answer's JSON text (undefined when the text
// is JSON but no object, or has no `data`); a parse failure naming the
// position where the text is no JSON.
Result<QJsonValue> dataOfAnswer(const QByteArray &body);
// An identifier as one path segment.
QString segment(const QString &identifier);

RequestOptions withBody(const QByteArray &method, const JsonBody &body);
RequestOptions withoutBody(const QByteArray &method);

} // namespace ApiClientSupport
