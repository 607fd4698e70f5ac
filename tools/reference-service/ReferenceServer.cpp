/*
 * Turns each accepted HTTP request into an ApiRequest and writes the answer by hand as raw bytes.
 * handleRequest does the work due on arrival: it builds the request, serves control calls, logs,
 * picks a fault and works out the delay. answer then runs at once or from a timer, and either
 * drops the connection, sends the fault's own answer or asks serviceAnswer to run the router. The
 * damage chosen there is applied in write, after the service has done its work. The store, the
 * faults and the request log are shared with the control API, so settings made there affect later
 * requests.
 */
#include "ReferenceServer.h"

#include "TimeText.h"

#include <QHttpServerRequest>
#include <QTimer>
#include <QUrl>
#include <cstdio>

namespace {

// The router compares this text with the method given to Router::add, and it is also passed to the
// log and the fault lookup, so the spelling must stay in upper case.
QString methodName(QHttpServerRequest::Method method)
{
    switch (method) {
    case QHttpServerRequest::Method::Get:
        return QStringLiteral("GET");
    case QHttpServerRequest::Method::Put:
        return QStringLiteral("PUT");
    case QHttpServerRequest::Method::Delete:
        return QStringLiteral("DELETE");
    case QHttpServerRequest::Method::Post:
        return QStringLiteral("POST");
    case QHttpServerRequest::Method::Head:
        return QStringLiteral("HEAD");
    case QHttpServerRequest::Method::Options:
        return QStringLiteral("OPTIONS");
    case QHttpServerRequest::Method::Patch:
        return QStringLiteral("PATCH");
    case QHttpServerRequest::Method::Connect:
        return QStringLiteral("CONNECT");
    case QHttpServerRequest::Method::Trace:
        return QStringLiteral("TRACE");
    default:
        return QStringLiteral("UNKNOWN");
    }
}

// Falls back to a neutral word so that the status line keeps its three parts for other codes: 418
// gives "HTTP/1.1 418 Status".
QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 204:
        return "No Content";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 409:
        return "Conflict";
    case 422:
        return "Unprocessable Entity";
    case 429:
        return "Too Many Requests";
    case 500:
        return "Internal Server Error";
    case 502:
        return "Bad Gateway";
    case 503:
        return "Service Unavailable";
    case 504:
        return "Gateway Timeout";
    default:
        return "Status";
    }
}

// The path segments after a prefix, percent-decoded; nullopt when the
// path does not start with it.
std::optional<QStringList> segmentsAfter(const QString &encodedPath, const QString &prefix)
{
    // The slash is part of the test so that "/api/v10/users" is not taken for a path under
    // "/api/v1".
    if (encodedPath != prefix && !encodedPath.startsWith(prefix + QLatin1Char('/')))
        return std::nullopt;
    // "/api/v1/users/me" leaves "/users/me", which splits into "", "users" and "me"; the empty
    // first part is removed below. The bare prefix ends as an empty list, while a trailing slash
    // keeps an empty last segment.
    QStringList segments = encodedPath.mid(prefix.size()).split(QLatin1Char('/'));
    if (!segments.isEmpty() && segments.first().isEmpty())
        segments.removeFirst();
    // Decoding comes after the split so that an encoded slash (%2F) stays inside its segment
    // instead of making a new one.
    for (QString &segment : segments)
        segment = QUrl::fromPercentEncoding(segment.toUtf8());
    return segments;
}

} // namespace

// The store and the faults are held by reference and must outlive the server. m_log is declared
// before m_control in the class, so it exists when the control API receives it.
ReferenceServer::ReferenceServer(Store &store, Faults &faults, bool quiet, QObject *parent)
    : QAbstractHttpServer(parent), m_store(store), m_faults(faults), m_control(store, faults, m_log),
      m_quiet(quiet)
{
    // The order of registration counts where two patterns fit the same path and method, because
    // the router takes the first match.
    registerAuthRoutes(m_router);
    registerAccountRoutes(m_router);
    registerDeviceRoutes(m_router);
    registerAlertRoutes(m_router);
    registerMemberRoutes(m_router);
    registerReportRoutes(m_router);
    registerActionRoutes(m_router);
}

// Returns true on every path, which tells the base class that the request has been taken, even
// when the answer is still waiting for a timer.
bool ReferenceServer::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    // Other machines get a reset connection and no HTTP answer, and their requests do not show up
    // in the log.
    if (!request.remoteAddress().isLoopback()) {
        socket->abort();
        return true;
    }
    // Answers go out at once: with Nagle's delay against the client's delayed
    // acknowledgement every keep-alive answer waited some 40 ms.
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    ApiRequest api;
    api.method = methodName(request.method());
    const QUrl url = request.url();
    // The path stays percent-encoded here because segmentsAfter must split it before decoding.
    const QString path = url.path(QUrl::FullyEncoded);
    api.target = path + (url.hasQuery() ? QStringLiteral("?") + url.query(QUrl::FullyEncoded) : QString());
    api.query = QUrlQuery(url.query(QUrl::FullyEncoded));
    // Names are lowered because lookups use lower-case keys. A repeated header is joined into one
    // value, so "a" followed by "b" becomes "a, b".
    for (const auto &[name, value] : request.headers()) {
        const QString key = QString::fromLatin1(name).toLower();
        const QString text = QString::fromUtf8(value);
        api.headers.insert(
            key, api.headers.contains(key) ? api.headers.value(key) + QStringLiteral(", ") + text : text);
    }
    api.body = request.body();
    const bool close
        = api.header(QStringLiteral("connection")).compare(QLatin1String("close"), Qt::CaseInsensitive) == 0;

    // Control calls return before the log, the fault lookup and the latency, so they stay usable
    // while faults are active and do not mix with the recorded service requests.
    if (const auto control = segmentsAfter(path, QStringLiteral("/__control"))) {
        api.segments = *control;
        write(socket, m_control.handle(api, TimeText::nowMs()), Damage::None, close);
        return true;
    }

    // Logged on arrival, so requests that are later dropped or delayed are recorded too.
    m_log.append(api.method, api.target, api.headers, api.body);
    // The rule is taken now and not when the delay ends, so requests are paired with rules in the
    // order they arrive.
    const auto fault = m_faults.take(api.method, api.target);
    // Both delays add up: a general latency of 100 ms and a rule with 250 ms give 350 ms.
    const int delay = m_faults.latencyMs() + (fault ? fault->delayMs : 0);
    // The client may hang up during the delay and the socket may be deleted; the guarded pointer
    // then turns null, which answer checks.
    QPointer<QTcpSocket> guarded(socket);
    if (delay <= 0) {
        answer(api, fault, guarded);
    } else {
        // Request and fault are captured by value because the locals are gone when the timer
        // fires. Passing this as the context object cancels the call if the server is destroyed
        // first.
        QTimer::singleShot(delay, this, [this, api, fault, guarded] { answer(api, fault, guarded); });
    }
    return true;
}

// Required by the base class for requests that handleRequest declines; as that returns true
// throughout, this is just a fallback.
void ReferenceServer::missingHandler(const QHttpServerRequest &, QTcpSocket *socket) { socket->abort(); }

// Chooses between three outcomes. A drop and a replaced answer end here without running the
// router, so the request changes nothing in the store; otherwise the service answers normally and
// the fault can only spoil the delivery.
void ReferenceServer::answer(const ApiRequest &request, const std::optional<FaultRule> &fault,
                             QPointer<QTcpSocket> socket)
{
    // The connection can have closed during the delay, in which case the request is not carried
    // out at all.
    if (!socket || socket->state() != QAbstractSocket::ConnectedState)
        return;
    const bool close
        = request.header(QStringLiteral("connection")).compare(QLatin1String("close"), Qt::CaseInsensitive)
        == 0;
    if (fault && fault->kind == FaultRule::Kind::Drop) {
        note(request, QStringLiteral("dropped"));
        socket->abort();
        return;
    }
    if (fault && fault->replacesAnswer()) {
        ApiResponse response;
        response.status = fault->status;
        response.body = fault->answerBody();
        response.contentType = fault->contentType;
        note(request, QString::number(response.status) + QStringLiteral(" (fault)"));
        // Without an announced length the client can find the end of the body only by the
        // connection closing, which write takes care of.
        write(socket, response, fault->announceLength ? Damage::None : Damage::Unannounced, close);
        return;
    }
    // The handler runs before any damage is applied, so a POST whose answer is cut short has still
    // taken effect.
    const ApiResponse response = serviceAnswer(request);
    // Kinds not named here, such as a rule that merely delays, leave the answer whole.
    const Damage damage = !fault                        ? Damage::None
        : fault->kind == FaultRule::Kind::Truncate      ? Damage::Truncate
        : fault->kind == FaultRule::Kind::MalformedJson ? Damage::Malformed
        : fault->kind == FaultRule::Kind::CloseAfter    ? Damage::CloseUnanswered
        : fault->kind == FaultRule::Kind::CutHead       ? Damage::CutHead
                                                        : Damage::None;
    note(request, QString::number(response.status));
    write(socket, response, damage, close);
}

// Takes the query off the target, since routes match on the path alone. The time is read here,
// after any delay, so expiry checks see the moment of answering and not of arrival.
ApiResponse ReferenceServer::serviceAnswer(const ApiRequest &request)
{
    const QString path = request.target.section(QLatin1Char('?'), 0, 0);
    const auto segments = segmentsAfter(path, QStringLiteral("/api/v1"));
    if (!segments)
        return Envelope::notFound(QStringLiteral("Der Endpunkt wurde nicht gefunden."));
    ApiRequest routed = request;
    routed.segments = *segments;
    return m_router.dispatch(m_store, routed, TimeText::nowMs());
}

// Builds head and body as bytes and sends them with the chosen damage. The steps depend on each
// other: the body must be final before its length is announced, and close must be settled before
// the head is finished.
void ReferenceServer::write(QTcpSocket *socket, const ApiResponse &response, Damage damage, bool close)
{
    if (damage == Damage::CloseUnanswered) {
        socket->disconnectFromHost();
        return;
    }
    // The body is swapped before the length is computed, so the client gets a complete HTTP
    // message of 10 bytes whose JSON ends too early.
    QByteArray body = response.body;
    if (damage == Damage::Malformed)
        body = R"({"data": [)";
    QByteArray head
        = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reasonPhrase(response.status) + "\r\n";
    head += "Content-Type: " + response.contentType + "\r\n";
    if (damage != Damage::Unannounced)
        head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    for (const auto &[name, value] : response.extraHeaders)
        head += name + ": " + value + "\r\n";
    // In both cases the client would otherwise wait on an open connection for the rest or for the
    // end of the body.
    if (damage == Damage::Truncate || damage == Damage::Unannounced)
        close = true;
    if (close)
        head += "Connection: close\r\n";
    head += "\r\n";
    // Half of the head goes out, so the client does not see the blank line that ends it.
    if (damage == Damage::CutHead) {
        socket->write(head.left(head.size() / 2));
        socket->disconnectFromHost();
        return;
    }
    socket->write(head);
    // The head has announced the full length: a body of 101 bytes is declared as 101 but just 50
    // are sent.
    if (damage == Damage::Truncate) {
        socket->write(body.left(body.size() / 2));
        socket->disconnectFromHost();
        return;
    }
    socket->write(body);
    // Unlike abort, disconnectFromHost first sends what is still buffered, so the answer arrives
    // before the connection closes.
    if (close)
        socket->disconnectFromHost();
}

// Quiet mode silences this console line alone; the request log is filled regardless.
void ReferenceServer::note(const ApiRequest &request, const QString &outcome) const
{
    if (m_quiet)
        return;
    std::fprintf(stderr, "%s %s -> %s\n", qPrintable(request.method), qPrintable(request.target),
                 qPrintable(outcome));
}
