#include "host/NetworkHttpTransport.h"

#include "host/AddressAllowList.h"
#include "host/RequestSlots.h"

#include <QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <algorithm>
#include <cstring>

namespace {

// The coroutine can resume from inside the reply's finished signal, where deleting the sender
// directly would pull it away in the middle of its own emission.
struct DeleteLater {
    void operator()(QObject *object) const { object->deleteLater(); }
};
using ReplyPtr = std::unique_ptr<QNetworkReply, DeleteLater>;

QString origin(const QUrl &url)
{
    return url.adjusted(QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment)
        .toString();
}

// Scheme, host and port, the default port spelled out: what a connection is
// made to, and so what a credential may be sent to.
QString serverOf(const QUrl &url)
{
    const int defaultPort = url.scheme() == QLatin1String("https") ? 443 : 80;
    return url.scheme() + QLatin1String("://") + url.host() + QLatin1Char(':')
        + QString::number(url.port(defaultPort));
}

// Whether the request changes something on the service; those go out once.
bool isChanging(const QByteArray &method) { return method != "GET" && method != "HEAD"; }

QString refusedAddressMessage(const QUrl &url)
{
    return QStringLiteral(
               "Die Adresse %1 ist nicht zugelassen. Entfernte Server sind nur über HTTPS erreichbar.")
        .arg(origin(url));
}

QString refusedRedirectMessage(const QUrl &url)
{
    return QStringLiteral("Die Weiterleitung zu %1 ist nicht zugelassen.").arg(origin(url));
}

QString timeoutMessage(const QString &host)
{
    return QStringLiteral(
               "Der Server %1 hat nicht rechtzeitig geantwortet. Bitte versuchen Sie es später erneut.")
        .arg(host);
}

QString tooLargeMessage(const QString &host, qint64 maxBytes)
{
    return QStringLiteral(
               "Die Antwort des Servers %1 ist zu groß (mehr als %2 MB) und wurde nicht übernommen.")
        .arg(host)
        .arg(maxBytes / (1024 * 1024));
}

QString connectionFailureMessage(QNetworkReply::NetworkError error, const QString &host)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
        return QStringLiteral("Der Server %1 hat die Verbindung abgelehnt.").arg(host);
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::ContentReSendError: // Qt would have sent it again after a drop
        return QStringLiteral("Der Server %1 hat die Verbindung unerwartet beendet.").arg(host);
    case QNetworkReply::HostNotFoundError:
        return QStringLiteral("Der Server %1 wurde nicht gefunden.").arg(host);
    case QNetworkReply::TimeoutError:
        return QStringLiteral("Der Server %1 antwortet nicht.").arg(host);
    case QNetworkReply::OperationCanceledError:
        return QStringLiteral("Die Anfrage an %1 wurde abgebrochen.").arg(host);
    case QNetworkReply::SslHandshakeFailedError:
        return QStringLiteral("Die sichere Verbindung zu %1 konnte nicht hergestellt werden: "
                              "Das Zertifikat des Servers wurde nicht als vertrauenswürdig bestätigt.")
            .arg(host);
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
        return QStringLiteral("Es besteht keine Netzwerkverbindung.");
    case QNetworkReply::TooManyRedirectsError:
        return QStringLiteral("Der Server %1 leitet die Anfrage zu oft weiter.").arg(host);
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::ProxyAuthenticationRequiredError:
        return QStringLiteral("Der Proxy-Server ist nicht erreichbar.");
    case QNetworkReply::ProtocolFailure:
        return QStringLiteral("Die Antwort des Servers %1 ist unvollständig oder fehlerhaft.").arg(host);
    default:
        return QStringLiteral("Die Verbindung zum Server %1 ist fehlgeschlagen.").arg(host);
    }
}

// QNetworkReply reports HTTP error statuses as errors too; those are answers.
// Only errors below the HTTP layer mean that no complete answer arrived.
bool isTransportError(QNetworkReply::NetworkError error, int status)
{
    if (error == QNetworkReply::NoError)
        return false;
    // Without a status line no HTTP answer arrived, whatever the error says.
    if (status <= 0)
        return true;
    // Must come before the range check below, which would count this code as a proxy failure. A
    // 407 is an answer with a status; the same error under another status is not.
    if (error == QNetworkReply::ProxyAuthenticationRequiredError)
        return status != 407;
    // Relies on the numeric order of Qt's enum, where connection and proxy codes lie below
    // ContentAccessDenied. A 404 gives ContentNotFoundError, which lies above, and stays an
    // answer; RemoteHostClosedError after a 200 header lies below and means the body was cut off.
    return error < QNetworkReply::ContentAccessDenied // connection and proxy errors
        || error == QNetworkReply::ProtocolUnknownError || error == QNetworkReply::ProtocolFailure
        || error == QNetworkReply::UnknownNetworkError || error == QNetworkReply::UnknownProxyError;
}

QNetworkRequest makeRequest(const HttpRequest &request, int transferTimeoutMs)
{
    QNetworkRequest networkRequest(request.url);
    // Counts from the last byte moved, so a long download that keeps flowing
    // is not cut off.
    networkRequest.setTransferTimeout(transferTimeoutMs);
    // Redirects are looked at one by one so each target meets the allow-list
    // and stays in the request's origin.
    networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                                QNetworkRequest::UserVerifiedRedirectPolicy);
    // HTTP/1.1 only: one well-trodden code path for every server.
    networkRequest.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    networkRequest.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    networkRequest.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    for (const auto &[name, value] : request.headers) {
        const QByteArray previous = networkRequest.rawHeader(name);
        networkRequest.setRawHeader(name, previous.isEmpty() ? value : previous + ", " + value);
    }
    // With its length announced, the body is read straight from the one-shot
    // device instead of a copy Qt could send again.
    networkRequest.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    networkRequest.setHeader(QNetworkRequest::ContentLengthHeader,
                             qint64(request.hasBody ? request.body.size() : 0));
    return networkRequest;
}

// The request body as Qt's network layer sees it: read once, never rewound.
// When a connection closes before the answer, Qt sends a request again by
// itself (up to four times); it cannot with this device and ends the reply
// with ContentReSendError instead, so every request is sent exactly once
// and what happens next is decided here. Bodiless requests get an empty one.
class OneShotBody final : public QIODevice
{
public:
    explicit OneShotBody(QByteArray bytes) : m_bytes(std::move(bytes)) { open(QIODevice::ReadOnly); }

    bool isSequential() const override { return true; }
    bool reset() override { return false; }
    qint64 bytesAvailable() const override { return m_bytes.size() - m_read + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 count = std::min(maxSize, qint64(m_bytes.size()) - m_read);
        if (count <= 0)
            return -1; // the end
        std::memcpy(data, m_bytes.constData() + m_read, size_t(count));
        m_read += count;
        return count;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    qint64 m_read = 0;
};

// Failures that leave no doubt the request never reached the server.
bool failedBeforeSending(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::SslHandshakeFailedError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyAuthenticationRequiredError:
        return true;
    default:
        return false;
    }
}

bool isRedirectStatus(int status)
{
    return (status >= 301 && status <= 303) || status == 307 || status == 308;
}

// How one exchange ended.
struct Exchange {
    enum class Loss {
        None, // an answer (or its refusal), or a failure before anything was sent
        Dropped, // the connection ended, maybe after the request went out, before a complete answer
        TimedOut, // the server fell silent, maybe after the request went out
    };
    Result<HttpResponse> result;
    Loss loss = Loss::None;
};

QCoro::Task<Exchange> exchangeOnce(std::shared_ptr<QNetworkAccessManager> manager, HttpRequest request,
                                   int transferTimeoutMs, qint64 maxBytes)
{
    const QNetworkRequest networkRequest = makeRequest(request, transferTimeoutMs);
    auto *body = new OneShotBody(request.hasBody ? request.body : QByteArray());
    ReplyPtr reply(manager->sendCustomRequest(networkRequest, request.method, body));
    QNetworkReply *rawReply = reply.get();
    body->setParent(rawReply);

    // A redirect is followed only inside the request's own origin, so the
    // Authorization header Qt carries along never reaches another server.
    // Qt follows none that would send the body again (307/308, with the
    // one-shot body); those come back as answers and are refused below.
    auto refusedRedirect = std::make_shared<QUrl>();
    const QString requestServer = serverOf(request.url);
    QObject::connect(rawReply, &QNetworkReply::redirected, rawReply,
                     [rawReply, refusedRedirect, requestServer](const QUrl &target) {
                         const QUrl resolved = rawReply->url().resolved(target);
                         if (isAllowedAddress(resolved) && serverOf(resolved) == requestServer) {
                             emit rawReply->redirectAllowed();
                         } else {
                             *refusedRedirect = resolved;
                             rawReply->abort();
                         }
                     });

    auto tooLarge = std::make_shared<bool>(false);
    const auto refuseLarge = [rawReply, tooLarge, maxBytes](qint64 size) {
        if (size > maxBytes && !*tooLarge) {
            *tooLarge = true;
            rawReply->abort();
        }
    };
    QObject::connect(rawReply, &QNetworkReply::metaDataChanged, rawReply, [rawReply, refuseLarge] {
        const QVariant announced = rawReply->header(QNetworkRequest::ContentLengthHeader);
        if (announced.isValid())
            refuseLarge(announced.toLongLong());
    });
    QObject::connect(rawReply, &QNetworkReply::downloadProgress, rawReply,
                     [refuseLarge](qint64 received, qint64) { refuseLarge(received); });

    if (!rawReply->isFinished())
        co_await rawReply;

    const QString host = request.url.host();

    if (*tooLarge)
        co_return Exchange{Failure::transport(tooLargeMessage(host, maxBytes))};

    if (!refusedRedirect->isEmpty())
        co_return Exchange{Failure::transport(refusedRedirectMessage(*refusedRedirect))};

    // The transfer timeout aborts the reply; nothing else here cancels one
    // without a refused redirect.
    if (rawReply->error() == QNetworkReply::OperationCanceledError
        || rawReply->error() == QNetworkReply::TimeoutError)
        co_return Exchange{Failure::transport(timeoutMessage(host)), Exchange::Loss::TimedOut};

    const int status = rawReply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (isTransportError(rawReply->error(), status))
        co_return Exchange{Failure::transport(connectionFailureMessage(rawReply->error(), host)),
                           failedBeforeSending(rawReply->error()) ? Exchange::Loss::None
                                                                  : Exchange::Loss::Dropped};

    // A redirect Qt did not follow would repeat the request: refused too.
    const QByteArray location = rawReply->rawHeader("Location");
    if (isRedirectStatus(status) && !location.isEmpty())
        co_return Exchange{Failure::transport(
            refusedRedirectMessage(rawReply->url().resolved(QUrl::fromEncoded(location))))};

    HttpResponse response;
    response.status = status;
    for (const auto &[name, value] : rawReply->rawHeaderPairs())
        response.headers.append({name, value});
    response.body = rawReply->readAll();
    // A connection closed early sometimes ends the reply without an error;
    // a body shorter than announced is not an answer (a cut JSON text could
    // still parse). Compressed bodies are announced by their packed size.
    const QVariant announced = rawReply->header(QNetworkRequest::ContentLengthHeader);
    if (announced.isValid() && rawReply->rawHeader("Content-Encoding").isEmpty() && request.method != "HEAD"
        && response.body.size() != announced.toLongLong())
        co_return Exchange{
            Failure::transport(connectionFailureMessage(QNetworkReply::RemoteHostClosedError, host)),
            Exchange::Loss::Dropped};
    co_return Exchange{std::move(response)};
}

} // namespace

NetworkHttpTransport::NetworkHttpTransport(int transferTimeoutMs, qint64 maxAnswerBytes)
    : m_slots(std::make_shared<RequestSlots>(MaxRequestsPerServer)), m_transferTimeoutMs(transferTimeoutMs),
      m_maxAnswerBytes(maxAnswerBytes)
{
    for (int i = 0; i < NetworkThreads; ++i)
        m_lanes.push_back({std::shared_ptr<QNetworkAccessManager>(new QNetworkAccessManager, DeleteLater{})});
}

NetworkHttpTransport::~NetworkHttpTransport() = default;

QCoro::Task<Result<HttpResponse>> NetworkHttpTransport::send(HttpRequest request)
{
    if (!isAllowedAddress(request.url))
        co_return Failure::transport(refusedAddressMessage(request.url));

    const std::vector<Lane> managers = m_lanes;
    const std::shared_ptr<RequestSlots> serverSlots = m_slots;
    const int transferTimeoutMs = m_transferTimeoutMs;
    const qint64 maxBytes = m_maxAnswerBytes;
    const QString server = serverOf(request.url);
    for (int attempt = 1;; ++attempt) {
        RequestSlots::Awaiter waitForSlot = serverSlots->acquire(server);
        RequestSlots::Held slot = co_await waitForSlot;
        const Lane &lane
            = *std::min_element(managers.begin(), managers.end(),
                                [](const Lane &a, const Lane &b) { return *a.inFlight < *b.inFlight; });
        const std::shared_ptr<int> carried = lane.inFlight;
        ++*carried;
        QCoro::Task<Exchange> exchanging = exchangeOnce(lane.manager, request, transferTimeoutMs, maxBytes);
        Exchange exchange = co_await std::move(exchanging);
        --*carried;
        slot.release();
        if (exchange.loss == Exchange::Loss::None)
            co_return std::move(exchange.result);
        // The service may have acted on it; sending it again could act twice.
        if (isChanging(request.method))
            co_return Failure::unknownOutcome();
        // A reading request whose connection dropped (a keep-alive connection
        // the server closed just then, say) is asked once more, never again.
        if (exchange.loss == Exchange::Loss::TimedOut || attempt >= 2)
            co_return std::move(exchange.result);
    }
}
