#pragma once

#include "service/HttpTransport.h"

#include <memory>

class QNetworkAccessManager;

// HttpTransport over QNetworkAccessManager. Every address (and every redirect
// target) is checked against the allow-list before a connection is made; TLS
// certificates are always verified. Any HTTP status is an answer; only a
// missing answer (refused address, connection or TLS failure, dropped
// connection, a server silent for longer than the transfer timeout) is a
// transport failure with a German message.
class NetworkHttpTransport final : public HttpTransport
{
public:
    // Without a limit a server that accepts and never answers would hold the
    // loading screen or a busy button for ever.
    static constexpr int DefaultTransferTimeoutMs = 30'000;

    // Largest answer body taken in. The biggest answers the console asks for
    // (a large organisation's device list, a report file, 1000-point series)
    // stay far below it; a larger one is refused before it fills the memory,
    // from its announced length or as soon as more bytes arrive.
    static constexpr qint64 DefaultMaxAnswerBytes = qint64(64) * 1024 * 1024;

    explicit NetworkHttpTransport(int transferTimeoutMs = DefaultTransferTimeoutMs,
                                  qint64 maxAnswerBytes = DefaultMaxAnswerBytes);
    ~NetworkHttpTransport() override;

    QCoro::Task<Result<HttpResponse>> send(HttpRequest request) override;

private:
    // Shared with running requests so that dropping the transport while a
    // request waits does not pull the manager out from under its reply.
    std::shared_ptr<QNetworkAccessManager> m_manager;
    int m_transferTimeoutMs;
    qint64 m_maxAnswerBytes;
};
