/*
 * Parses a fuzz input into HTTP answers and replays them without a network. The constructor files
 * each answer under a key of method and last path segment, and send builds the same key from the
 * request, so both must form it alike. A counter per key carries the position from call to call.
 */
#include "FuzzTransport.h"

#include <QUrl>

namespace {
constexpr char Separator = '\x1e';

QByteArray requestKey(const HttpRequest &request)
{
    const QString path = request.url.path();
    return request.method + ' ' + path.section(QLatin1Char('/'), -1).toUtf8();
}
} // namespace

QList<QByteArray> FuzzTransport::split(const QByteArray &input) { return input.split(Separator); }

FuzzTransport::FuzzTransport(const QByteArray &input)
{
    for (const QByteArray &chunk : split(input)) {
        const qsizetype lineEnd = chunk.indexOf('\n');
        const QByteArray header = lineEnd < 0 ? chunk : chunk.left(lineEnd);
        const QList<QByteArray> words = header.split(' ');
        // Without both a method and a segment there is no key, so the chunk is dropped.
        if (words.size() < 2)
            continue;
        HttpResponse response;
        response.status = 200;
        if (words.size() > 2) {
            bool ok = false;
            // A status that is not a number leaves the 200 in place.
            const int status = words.at(2).toInt(&ok);
            if (ok)
                response.status = status;
        }
        response.headers.append({QByteArray("Content-Type"), QByteArray("application/json")});
        response.body = lineEnd < 0 ? QByteArray() : chunk.mid(lineEnd + 1);
        m_answers[words.at(0) + ' ' + words.at(1)].append(response);
    }
}

QCoro::Task<Result<HttpResponse>> FuzzTransport::send(HttpRequest request)
{
    const QByteArray key = requestKey(request);
    const auto found = m_answers.constFind(key);
    if (found == m_answers.cend() || found->isEmpty()) {
        HttpResponse missing;
        missing.status = 404;
        co_return missing;
    }
    qsizetype &next = m_next[key];
    // The index wraps around: with two answers, successive calls get 0, 1, 0.
    const HttpResponse answer = found->at(next % found->size());
    ++next;
    if (answer.status == 0)
        co_return Failure::transport(QStringLiteral("Die Verbindung wurde unterbrochen."));
    co_return answer;
}
