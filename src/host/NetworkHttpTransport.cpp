/*
 * Sends one HTTP request through Qt and turns the outcome into either a response or a German
 * failure message. The address is checked first, then signal handlers on the reply guard redirects
 * and answer size while the coroutine waits. These handlers can only abort the reply, so they
 * leave their reason in shared flags, which send() reads before it looks at the reply's own error.
 * What remains is sorted into transport errors and real HTTP answers, and the body length is
 * compared with the announced one.
 */
#include "host/NetworkHttpTransport.h"

#include "host/AddressAllowList.h"

#include <QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {

// The coroutine can resume from inside the reply's finished signal, where deleting the sender
// directly would pull it away in the middle of its own emission.
struct DeleteLater {
    void operator()(QObject *object) const { object->deleteLater(); }
};
using ReplyPtr = std::unique_ptr<QNetworkReply, DeleteLater>;

// Keeps scheme, host and port only, so that credentials, paths and query values never show up in a
// message.
QString origin(const QUrl &url)
{
    return url.adjusted(QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::RemoveQuery
                        | QUrl::RemoveFragment)
        .toString();
}

QString refusedAddressMessage(const QUrl &url)
{
    return QStringLiteral("Die Adresse %1 ist nicht zugelassen. Entfernte Server sind nur über HTTPS erreichbar.")
        .arg(origin(url));
}

QString refusedRedirectMessage(const QUrl &url)
{
    return QStringLiteral("Die Weiterleitung zu %1 ist nicht zugelassen.").arg(origin(url));
}

QString timeoutMessage(const QString &host)
{
    return QStringLiteral("Der Server %1 hat nicht rechtzeitig geantwortet. Bitte versuchen Sie es später erneut.")
        .arg(host);
}

QString tooLargeMessage(const QString &host, qint64 maxBytes)
{
    // Whole mebibytes, rounded down: the limit 67108864 is shown as 64.
    return QStringLiteral("Die Antwort des Servers %1 ist zu groß (mehr als %2 MB) und wurde nicht übernommen.")
        .arg(host)
        .arg(maxBytes / (1024 * 1024));
}

// send() also passes RemoteHostClosedError in here for a body that came up short, so that case has
// to keep fitting a connection dropped halfway. Codes without a text of their own get the general
// message.
QString connectionFailureMessage(QNetworkReply::NetworkError error, const QString &host)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
        return QStringLiteral("Der Server %1 hat die Verbindung abgelehnt.").arg(host);
    case QNetworkReply::RemoteHostClosedError:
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
    // Redirects are looked at one by one so each target meets the allow-list.
    networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                                QNetworkRequest::UserVerifiedRedirectPolicy);
    // HTTP/1.1 only: one well-trodden code path for every server.
    networkRequest.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    // Answers are neither taken from a cache nor written to one.
    networkRequest.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                                QNetworkRequest::AlwaysNetwork);
    networkRequest.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    for (const auto &[name, value] : request.headers) {
        const QByteArray previous = networkRequest.rawHeader(name);
        // setRawHeader replaces an earlier value, so repeated names are joined by hand: "a"
        // followed by "b" is sent as "a, b".
        networkRequest.setRawHeader(name, previous.isEmpty() ? value : previous + ", " + value);
    }
    return networkRequest;
}

} // namespace

// The last holder may be a request that is just resuming from a signal, hence the deferred
// deletion for the manager too.
NetworkHttpTransport::NetworkHttpTransport(int transferTimeoutMs, qint64 maxAnswerBytes)
    : m_manager(new QNetworkAccessManager, DeleteLater{})
    , m_transferTimeoutMs(transferTimeoutMs)
    , m_maxAnswerBytes(maxAnswerBytes)
{
}

NetworkHttpTransport::~NetworkHttpTransport() = default;

QCoro::Task<Result<HttpResponse>> NetworkHttpTransport::send(HttpRequest request)
{
    if (!isAllowedAddress(request.url))
        co_return Failure::transport(refusedAddressMessage(request.url));

    // Holds the manager for the whole request, even if the transport goes away during the wait.
    // The reply is declared after it and so is released first.
    const std::shared_ptr<QNetworkAccessManager> manager = m_manager;
    const QNetworkRequest networkRequest = makeRequest(request, m_transferTimeoutMs);
    ReplyPtr reply(request.hasBody && !request.body.isEmpty()
                       ? manager->sendCustomRequest(networkRequest, request.method, request.body)
                       : manager->sendCustomRequest(networkRequest, request.method));

    QNetworkReply *rawReply = reply.get();
    // Shared rather than a plain local: the reply is deleted later than the coroutine frame ends,
    // and its handlers must not refer to a variable that is gone.
    auto refusedRedirect = std::make_shared<QUrl>();
    QObject::connect(rawReply, &QNetworkReply::redirected, rawReply, [rawReply, refusedRedirect](const QUrl &target) {
        // A redirect target may be relative, and the allow-list needs the full address. Under the
        // user-verified policy the reply follows it only after redirectAllowed.
        const QUrl resolved = rawReply->url().resolved(target);
        if (isAllowedAddress(resolved)) {
            emit rawReply->redirectAllowed();
        } else {
            *refusedRedirect = resolved;
            rawReply->abort();
        }
    });

    auto tooLarge = std::make_shared<bool>(false);
    const qint64 maxBytes = m_maxAnswerBytes;
    // The flag is set before abort(), because abort() emits finished and the waiting coroutine
    // reads the flag on resuming. An answer of exactly maxBytes is still accepted.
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
    // Catches bodies that announce no length or send more than they announced.
    QObject::connect(rawReply, &QNetworkReply::downloadProgress, rawReply,
                     [refuseLarge](qint64 received, qint64) { refuseLarge(received); });

    if (!rawReply->isFinished())
        co_await rawReply;

    // Both refusals end the reply with OperationCanceledError, so they have to be ruled out before
    // that error is read as a timeout.
    if (*tooLarge)
        co_return Failure::transport(tooLargeMessage(request.url.host(), maxBytes));

    if (!refusedRedirect->isEmpty())
        co_return Failure::transport(refusedRedirectMessage(*refusedRedirect));

    // The transfer timeout aborts the reply; nothing else here cancels one
    // without a refused redirect.
    if (rawReply->error() == QNetworkReply::OperationCanceledError || rawReply->error() == QNetworkReply::TimeoutError)
        co_return Failure::transport(timeoutMessage(request.url.host()));

    // A missing status attribute becomes 0, which isTransportError treats as no answer.
    const int status = rawReply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (isTransportError(rawReply->error(), status))
        co_return Failure::transport(connectionFailureMessage(rawReply->error(), request.url.host()));

    HttpResponse response;
    response.status = status;
    for (const auto &[name, value] : rawReply->rawHeaderPairs())
        response.headers.append({name, value});
    response.body = rawReply->readAll();
    // A connection closed early sometimes ends the reply without an error;
    // a body shorter than announced is not an answer (a cut JSON text could
    // still parse). Compressed bodies are announced by their packed size.
    const QVariant announced = rawReply->header(QNetworkRequest::ContentLengthHeader);
    // With 1000 bytes announced and 600 received, the answer is refused. HEAD is exempt because it
    // announces a length without sending a body, and without an announced length there is nothing
    // to compare.
    if (announced.isValid() && rawReply->rawHeader("Content-Encoding").isEmpty()
        && request.method != "HEAD" && response.body.size() != announced.toLongLong())
        co_return Failure::transport(connectionFailureMessage(QNetworkReply::RemoteHostClosedError, request.url.host()));
    co_return response;
}
