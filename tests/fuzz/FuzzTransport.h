#pragma once

#include "service/HttpTransport.h"

#include <QByteArray>
#include <QHash>
#include <QList>

// Answers every request from a fuzz input, at once (no event loop needed).
//
// The input is a list of answers separated by the byte 0x1E (which JSON text
// never holds unescaped). An answer is a header line, then the body:
//     "GET latest 200\n{\"data\":[...]}"
// The header names the request by its method and the last segment of its
// path (query left off); the status is optional (200), and 0 stands for a
// failed connection. Several answers for one request are handed out in turn;
// a request without an answer gets a 404 with an empty body.
class FuzzTransport final : public HttpTransport
{
public:
    explicit FuzzTransport(const QByteArray &input);
    QCoro::Task<Result<HttpResponse>> send(HttpRequest request) override;

    // The answers split off an input, without their header lines parsed.
    static QList<QByteArray> split(const QByteArray &input);

private:
    QHash<QByteArray, QList<HttpResponse>> m_answers;
    QHash<QByteArray, qsizetype> m_next;
};
