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

    explicit NetworkHttpTransport(int transferTimeoutMs = DefaultTransferTimeoutMs);
    ~NetworkHttpTransport() override;

    QCoro::Task<Result<HttpResponse>> send(HttpRequest request) override;

private:
    // Shared with running requests so that dropping the transport while a
    // request waits does not pull the manager out from under its reply.
    std::shared_ptr<QNetworkAccessManager> m_manager;
    int m_transferTimeoutMs;
};
