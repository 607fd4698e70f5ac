#pragma once

#include "service/HttpTransport.h"

#include <memory>
#include <vector>

class QNetworkAccessManager;
class RequestSlots;

// HttpTransport over QNetworkAccessManager. Every address is checked against
// the allow-list before a connection is made, and a redirect is followed only
// within the request's origin; TLS certificates are always verified. Any HTTP
// status is an answer; only a missing answer (refused address, connection or
// TLS failure, dropped connection, a server silent for longer than the
// transfer timeout) is a transport failure with a German message.
//
// Each request goes out once. A changing request (anything but GET and HEAD)
// whose connection ended after it went out fails as an unknown outcome, since
// the service may have acted; a GET is asked once more after a dropped
// connection. At most MaxRequestsPerServer requests are on the wire per
// server, the rest wait in order, and the transfer timeout starts only once a
// request is on the wire.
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

    // Qt's connections per server over HTTP/1.1: more in flight would only
    // wait inside Qt with their timeout already running.
    static constexpr int MaxRequestsPerServer = 6;

    // Qt reads all of one manager's connections on one thread. A large load
    // (hundreds of megabytes of series) keeps that thread busy, so requests
    // are spread over a few managers, each sent through the least busy one.
    static constexpr int NetworkThreads = 3;

    explicit NetworkHttpTransport(int transferTimeoutMs = DefaultTransferTimeoutMs,
                                  qint64 maxAnswerBytes = DefaultMaxAnswerBytes);
    ~NetworkHttpTransport() override;

    QCoro::Task<Result<HttpResponse>> send(HttpRequest request) override;

private:
    // A manager and how many requests it carries now.
    struct Lane {
        std::shared_ptr<QNetworkAccessManager> manager;
        std::shared_ptr<int> inFlight = std::make_shared<int>(0);
    };
    // Shared with running requests so that dropping the transport while a
    // request waits does not pull a manager out from under its reply.
    std::vector<Lane> m_lanes;
    std::shared_ptr<RequestSlots> m_slots;
    int m_transferTimeoutMs;
    qint64 m_maxAnswerBytes;
};
