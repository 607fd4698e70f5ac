#pragma once

#include "service/Result.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QPair>
#include <QUrl>

using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

struct HttpRequest {
    QByteArray method = "GET";
    QUrl url;
    HttpHeaders headers;
    QByteArray body;
    bool hasBody = false;
};

struct HttpResponse {
    int status = 0;
    HttpHeaders headers;
    QByteArray body;
};

// The one way to the network. The host's implementation admits only the
// allow-listed addresses and always verifies TLS; a refused address or a
// failed connection is a Failure of kind Transport with a German message.
class HttpTransport
{
public:
    virtual ~HttpTransport() = default;
    virtual QCoro::Task<Result<HttpResponse>> send(HttpRequest request) = 0;
};
