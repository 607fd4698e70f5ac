// test-links: tessivo_host
#include "AwaitTask.h"
#include "host/NetworkHttpTransport.h"

#include <QCoroTask>
#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QSet>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <vector>

namespace {

// One request as the server parsed it. Header lines are kept as received, apart from trimmed white
// space, and body holds exactly the number of bytes that Content-Length gave.
struct SeenRequest {
    QByteArray method;
    QByteArray path;
    QList<QByteArray> headerLines;
    QByteArray body;

    QByteArray header(const QByteArray &name) const
    {
        for (const QByteArray &line : headerLines) {
            const int colon = line.indexOf(':');
            if (colon > 0 && line.left(colon).trimmed().toLower() == name.toLower())
                return line.mid(colon + 1).trimmed();
        }
        return {};
    }
};

// What the test server does with a complete request: the raw bytes to write
// back (the connection is closed afterwards), or nothing to drop it unanswered.
using Responder = std::function<QByteArray(const SeenRequest &)>;

// Content-Length is the size in bytes, not characters. extraHeaders goes in as it is, so each line
// in it must bring its own "\r\n" or it would run into the next header.
QByteArray httpAnswer(int status, const QByteArray &body, const QByteArray &extraHeaders = {})
{
    return "HTTP/1.1 " + QByteArray::number(status) + " Status\r\nContent-Type: application/json\r\n"
        + extraHeaders + "Content-Length: " + QByteArray::number(body.size())
        + "\r\nConnection: close\r\n\r\n" + body;
}

// A minimal HTTP/1.1 server on every local address that records each
// connection, so a test can show that a refused address was never contacted.
class RecordingHttpServer : public QObject
{
public:
    // Takes ownership of a server passed in, which must therefore be created with new. This is how
    // the TLS test puts a QSslServer under the same recording code.
    explicit RecordingHttpServer(QTcpServer *server = nullptr)
        : m_server(server ? server : new QTcpServer(this))
    {
        m_server->setParent(this);
        // A QSslServer queues a connection only once its handshake is complete, so with TLS
        // accept() does not see clients that break off earlier.
        connect(m_server, &QTcpServer::pendingConnectionAvailable, this, &RecordingHttpServer::accept);
    }

    // No port is given, so the system picks a free one and port() is meaningful only after this
    // call. Any covers IPv4 and IPv6, which the "::1" row relies on.
    bool listen() { return m_server->listen(QHostAddress::Any); }
    quint16 port() const { return m_server->serverPort(); }

    // Tests replace this before they send. Several of their lambdas capture local variables by
    // reference, so those must live as long as requests can arrive.
    Responder responder = [](const SeenRequest &) { return httpAnswer(200, "{}"); };
    int answerDelayMs = 0; // a slow server: each answer waits this long
    // Counts accepted connections even when no request follows, so it shows a contact that
    // requests would miss.
    int connections = 0;
    QList<SeenRequest> requests;
    int unanswered = 0; // requests received whose answer is still held
    int mostUnanswered = 0;

private:
    void accept()
    {
        // One signal can stand for several waiting connections, so the queue is emptied each time.
        while (QTcpSocket *socket = m_server->nextPendingConnection()) {
            ++connections;
            // A request may arrive in pieces over several readyRead signals. The buffer belongs to
            // this one connection and lives as long as the lambda that holds it.
            auto buffer = std::make_shared<QByteArray>();
            connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
                buffer->append(socket->readAll());
                const int end = buffer->indexOf("\r\n\r\n");
                if (end < 0)
                    return;
                SeenRequest seen;
                // Splitting at '\n' leaves a '\r' on each line, which trimmed() removes. "GET /x
                // HTTP/1.1" then gives the method at index 0 and the path at index 1; value()
                // returns an empty array where a malformed line has fewer parts.
                QList<QByteArray> lines = buffer->left(end).split('\n');
                const QList<QByteArray> requestLine = lines.takeFirst().trimmed().split(' ');
                seen.method = requestLine.value(0);
                seen.path = requestLine.value(1);
                for (const QByteArray &line : lines)
                    seen.headerLines.append(line.trimmed());
                // Without a Content-Length header this is 0, so a bodiless request is complete as
                // soon as its head is.
                const qsizetype length = seen.header("Content-Length").toLongLong();
                // The 4 is the blank line "\r\n\r\n" after the head. With the head ending at 60
                // and a length of 12, the request is complete at 76 bytes; until then the next
                // readyRead continues.
                if (buffer->size() < end + 4 + length)
                    return;
                seen.body = buffer->mid(end + 4, length);
                // Emptied so that a later readyRead on this connection does not record the same
                // request again.
                buffer->clear();
                requests.append(seen);
                const QByteArray answer = responder(seen);
                // The request counts itself before the maximum is taken: if three are held, this
                // one makes it 4. serverGetsAtMostItsConnections() reads the result.
                mostUnanswered = std::max(mostUnanswered, ++unanswered);
                // The answer waits in a timer, not in a sleep, because client and server share
                // this thread. With the socket as context the timer does not fire once the socket
                // has been deleted.
                QTimer::singleShot(answerDelayMs, socket, [this, socket, answer] {
                    --unanswered;
                    if (!answer.isEmpty())
                        socket->write(answer);
                    // Closes only after the written bytes have gone out. With an empty answer the
                    // client sees the connection end without a single byte.
                    socket->disconnectFromHost();
                });
            });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    }

    QTcpServer *m_server;
};

// Builds a request and waits for its result. An empty body means no body at all: hasBody keeps its
// default and no Content-Type is sent. The test servers live in this same thread, so the wait has
// to keep the event loop running.
Result<HttpResponse> send(NetworkHttpTransport &transport, const QByteArray &method, const QUrl &url,
                          const QByteArray &body = {}, const HttpHeaders &extraHeaders = {})
{
    HttpRequest request;
    request.method = method;
    request.url = url;
    request.headers = {{"Accept", "application/json"}};
    request.headers.append(extraHeaders);
    if (!body.isEmpty()) {
        request.headers.append({QByteArray("Content-Type"), QByteArray("application/json")});
        request.body = body;
        request.hasBody = true;
    }
    return awaitTask(transport.send(request));
}

// Sets the parts one by one instead of parsing a string, so an IPv6 host such as "::1" needs no
// brackets from the caller.
QUrl at(const QString &scheme, const QString &host, quint16 port, const QString &path = QStringLiteral("/"))
{
    QUrl url;
    url.setScheme(scheme);
    url.setHost(host);
    url.setPort(port);
    url.setPath(path);
    return url;
}

} // namespace

// Each test creates its own transport and its own server, so no kept connection, redirect or count
// from one test reaches the next.
class TestHttpTransport : public QObject
{
    Q_OBJECT

private slots:
    void refusedAddressesAreNeverContacted_data();
    void refusedAddressesAreNeverContacted();
    void localHttpAddressesPass_data();
    void localHttpAddressesPass();
    void everyStatusIsAnAnswer_data();
    void everyStatusIsAnAnswer();
    void missingAnswersAreTransportFailures_data();
    void missingAnswersAreTransportFailures();
    void refusedPortIsTransportFailure();
    void silentServerTimesOut();
    void redirectsMeetTheAllowList();
    void redirectsNeverLeaveTheOrigin_data();
    void redirectsNeverLeaveTheOrigin();
    void sameOriginRedirectNeverRepeatsABody();
    void requestsGoOutOnce_data();
    void requestsGoOutOnce();
    void serverGetsAtMostItsConnections();
    void untrustedCertificateIsRefused();
};

void TestHttpTransport::refusedAddressesAreNeverContacted_data()
{
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<QString>("host");
    // Every one of these reaches the test server listening on all local
    // addresses if the transport let it through.
    QTest::newRow("http to another loopback address") << "http"
                                                      << "127.0.0.2";
    QTest::newRow("http to the IPv6 loopback") << "http"
                                               << "::1";
    QTest::newRow("http to the any-address") << "http"
                                             << "0.0.0.0";
    QTest::newRow("http to a third loopback address") << "http"
                                                      << "127.0.0.3";
    // The host is one that plain http may use, so here the scheme alone must lead to the refusal.
    QTest::newRow("ftp to localhost") << "ftp"
                                      << "localhost";
}

void TestHttpTransport::refusedAddressesAreNeverContacted()
{
    QFETCH(QString, scheme);
    QFETCH(QString, host);
    RecordingHttpServer server;
    QVERIFY(server.listen());

    // The refused host really leads to the server: a plain socket gets through.
    if (scheme == QLatin1String("http")) {
        // The probe sends nothing, so it adds a connection but no entry in requests.
        QTcpSocket probe;
        probe.connectToHost(host, server.port());
        if (!probe.waitForConnected(5000))
            QSKIP("this machine does not route the address to the local server");
        // waitForConnected() can return before the server's accept() has run, so the count is
        // awaited through the event loop. It is then set back to 0, so that the probe is not taken
        // for a contact by the transport.
        QTRY_COMPARE(server.connections, 1);
        server.connections = 0;
    }

    NetworkHttpTransport transport;
    const Result<HttpResponse> refused = send(transport, "GET", at(scheme, host, server.port()));
    QVERIFY(!refused.ok());
    QCOMPARE(refused.failure().kind, Failure::Kind::Transport);
    QVERIFY2(refused.failure().message.contains(QStringLiteral("nicht zugelassen")),
             qPrintable(refused.failure().message));

    // A request that is let through afterwards is the first the server sees.
    const Result<HttpResponse> allowed = send(transport, "GET", at("http", "127.0.0.1", server.port()));
    QVERIFY(allowed.ok());
    // Had the refused request opened a connection, even without sending anything, this would be 2.
    QCOMPARE(server.connections, 1);
    QCOMPARE(server.requests.size(), 1);
}

void TestHttpTransport::localHttpAddressesPass_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("GET localhost") << "localhost" << QByteArray("GET") << QByteArray();
    // The "ä" takes two bytes in UTF-8, so this body has 12 characters but 13 bytes. A length
    // counted in characters would cut off the closing brace.
    QTest::newRow("POST 127.0.0.1") << "127.0.0.1" << QByteArray("POST") << QByteArray(R"({"note":"ä"})");
    QTest::newRow("PATCH localhost") << "localhost" << QByteArray("PATCH")
                                     << QByteArray(R"({"is_enabled":true})");
    QTest::newRow("DELETE with body")
        << "127.0.0.1" << QByteArray("DELETE") << QByteArray(R"({"confirmation":"DELETE"})");
    QTest::newRow("DELETE without body") << "localhost" << QByteArray("DELETE") << QByteArray();
}

void TestHttpTransport::localHttpAddressesPass()
{
    QFETCH(QString, host);
    QFETCH(QByteArray, method);
    QFETCH(QByteArray, body);
    RecordingHttpServer server;
    QVERIFY(server.listen());
    server.responder
        = [](const SeenRequest &) { return httpAnswer(200, R"({"data":{"ok":true}})", "X-Trace: 7\r\n"); };

    NetworkHttpTransport transport;
    const Result<HttpResponse> answer
        = send(transport, method, at("http", host, server.port(), "/api/v1/alert-events"), body);
    QVERIFY2(answer.ok(), answer.ok() ? "" : qPrintable(answer.failure().message));
    QCOMPARE(answer->status, 200);
    QCOMPARE(answer->body, QByteArray(R"({"data":{"ok":true}})"));
    // Name and value are compared byte for byte, so the header's upper and lower case must come
    // through unchanged.
    QVERIFY(answer->headers.contains(qMakePair(QByteArray("X-Trace"), QByteArray("7"))));

    QCOMPARE(server.requests.size(), 1);
    const SeenRequest &seen = server.requests.first();
    QCOMPARE(seen.method, method);
    QCOMPARE(seen.path, QByteArray("/api/v1/alert-events"));
    QCOMPARE(seen.body, body);
    QCOMPARE(seen.header("Accept"), QByteArray("application/json"));
    // header() returns an empty array for a missing header, which is what a request without a body
    // must show.
    QCOMPARE(seen.header("Content-Type"), body.isEmpty() ? QByteArray() : QByteArray("application/json"));
}

void TestHttpTransport::everyStatusIsAnAnswer_data()
{
    // Qt's network reply reports 4xx and 5xx statuses as errors. The transport must still hand
    // them over as answers, with status and body, because the body may hold the server's own error
    // message.
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("201") << 201 << QByteArray(R"({"data":{}})");
    QTest::newRow("204") << 204 << QByteArray();
    QTest::newRow("304") << 304 << QByteArray();
    QTest::newRow("400") << 400 << QByteArray(R"({"error":{"message":"Ungültig"}})");
    QTest::newRow("401") << 401 << QByteArray(R"({"error":{"code":"unauthorized"}})");
    QTest::newRow("403") << 403 << QByteArray(R"({"error":{}})");
    QTest::newRow("404") << 404 << QByteArray("not found");
    QTest::newRow("409") << 409 << QByteArray(R"({"error":{}})");
    QTest::newRow("418") << 418 << QByteArray("teapot");
    QTest::newRow("500") << 500 << QByteArray(R"({"error":{"message":"Serverfehler"}})");
    QTest::newRow("502") << 502 << QByteArray("Bad Gateway");
    QTest::newRow("503") << 503 << QByteArray("busy");
}

void TestHttpTransport::everyStatusIsAnAnswer()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    RecordingHttpServer server;
    QVERIFY(server.listen());
    server.responder = [&](const SeenRequest &) {
        // These two statuses have no body by the rules of HTTP, so they are written without the
        // Content-Length and Content-Type that httpAnswer() adds.
        if (status == 204 || status == 304)
            return "HTTP/1.1 " + QByteArray::number(status) + " Status\r\nConnection: close\r\n\r\n";
        // HTTP expects a 401 to name an authentication scheme. The challenge must not keep the
        // status and the body from reaching the caller.
        return httpAnswer(status, body, status == 401 ? "WWW-Authenticate: Bearer\r\n" : "");
    };

    NetworkHttpTransport transport;
    const Result<HttpResponse> answer = send(transport, "GET", at("http", "127.0.0.1", server.port()));
    QVERIFY2(answer.ok(), answer.ok() ? "" : qPrintable(answer.failure().message));
    QCOMPARE(answer->status, status);
    QCOMPARE(answer->body, body);
}

void TestHttpTransport::missingAnswersAreTransportFailures_data()
{
    const QString closed = QStringLiteral("Der Server localhost hat die Verbindung unerwartet beendet.");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("message"); // empty: any German transport text
    QTest::newRow("closed without an answer") << QByteArray() << closed;
    QTest::newRow("closed inside the head") << QByteArray("HTTP/1.1 200 OK\r\nContent-Le") << closed;
    // Promises 100 bytes and delivers 8. The part that did arrive must not be passed on as a
    // complete answer.
    QTest::newRow("closed inside the body")
        << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 100\r\nConnection: close\r\n\r\n{\"data\":")
        << closed;
    QTest::newRow("not HTTP at all") << QByteArray("hello\r\n\r\n") << QString();
}

void TestHttpTransport::missingAnswersAreTransportFailures()
{
    QFETCH(QByteArray, answer);
    QFETCH(QString, message);
    RecordingHttpServer server;
    QVERIFY(server.listen());
    // An empty answer makes the server close the connection without writing anything, which is the
    // first row's case.
    server.responder = [&](const SeenRequest &) { return answer; };

    NetworkHttpTransport transport;
    const Result<HttpResponse> result = send(transport, "GET", at("http", "localhost", server.port()));
    QVERIFY(!result.ok());
    QCOMPARE(result.failure().kind, Failure::Kind::Transport);
    if (!message.isEmpty())
        QCOMPARE(result.failure().message, message);
    else
        QVERIFY(result.failure().message.startsWith(QStringLiteral("Der Server localhost")));
}

void TestHttpTransport::refusedPortIsTransportFailure()
{
    quint16 closedPort = 0;
    {
        // Listening for a moment yields a port number that was free. The inner block closes the
        // listener before the request goes out, so nothing accepts it there.
        QTcpServer placeholder;
        QVERIFY(placeholder.listen(QHostAddress::LocalHost));
        closedPort = placeholder.serverPort();
    }
    NetworkHttpTransport transport;
    const Result<HttpResponse> result = send(transport, "GET", at("http", "127.0.0.1", closedPort));
    QVERIFY(!result.ok());
    QCOMPARE(result.failure().kind, Failure::Kind::Transport);
    QCOMPARE(result.failure().message, QStringLiteral("Der Server 127.0.0.1 hat die Verbindung abgelehnt."));
}

// A server that takes the connection and never answers ends in a timeout,
// not in a request that waits for ever.
void TestHttpTransport::silentServerTimesOut()
{
    // A plain QTcpServer, because RecordingHttpServer closes every connection after a complete
    // request. The accepted sockets are neither read nor closed; they belong to the server and go
    // with it.
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    QList<QTcpSocket *> held;
    connect(&silent, &QTcpServer::pendingConnectionAvailable, this, [&] {
        while (QTcpSocket *socket = silent.nextPendingConnection())
            held.append(socket);
    });

    // A timeout of 200 ms keeps the test short.
    NetworkHttpTransport transport(200);
    const Result<HttpResponse> result = send(transport, "GET", at("http", "127.0.0.1", silent.serverPort()));
    QVERIFY(!result.ok());
    QCOMPARE(result.failure().kind, Failure::Kind::Transport);
    QCOMPARE(
        result.failure().message,
        QStringLiteral(
            "Der Server 127.0.0.1 hat nicht rechtzeitig geantwortet. Bitte versuchen Sie es später erneut."));
    // One connection and no more: a GET that ran out of time is not tried again on a new one,
    // unlike the dropped GET in requestsGoOutOnce().
    QCOMPARE(held.size(), 1);
}

void TestHttpTransport::redirectsMeetTheAllowList()
{
    RecordingHttpServer server;
    QVERIFY(server.listen());
    const quint16 port = server.port();
    server.responder = [port](const SeenRequest &seen) {
        if (seen.path == "/to-local")
            return httpAnswer(302, {}, "Location: /landed\r\n"); // relative: same host
        if (seen.path == "/to-other")
            return httpAnswer(302, {},
                              "Location: http://127.0.0.2:" + QByteArray::number(port) + "/landed\r\n");
        return httpAnswer(200, R"({"data":"landed"})");
    };

    NetworkHttpTransport transport;
    const Result<HttpResponse> followed = send(transport, "GET", at("http", "127.0.0.1", port, "/to-local"));
    QVERIFY2(followed.ok(), followed.ok() ? "" : qPrintable(followed.failure().message));
    QCOMPARE(followed->status, 200);
    QCOMPARE(followed->body, QByteArray(R"({"data":"landed"})"));

    // The refused target (127.0.0.2) would reach this server as well.
    const Result<HttpResponse> refused = send(transport, "GET", at("http", "127.0.0.1", port, "/to-other"));
    QVERIFY(!refused.ok());
    QCOMPARE(refused.failure().kind, Failure::Kind::Transport);
    // The message names the target with scheme, host and port but without its path.
    QCOMPARE(refused.failure().message,
             QStringLiteral("Die Weiterleitung zu http://127.0.0.2:%1 ist nicht zugelassen.").arg(port));

    QStringList paths;
    for (const SeenRequest &seen : std::as_const(server.requests))
        paths.append(QString::fromLatin1(seen.path));
    QCOMPARE(paths, QStringList({"/to-local", "/landed", "/to-other"}));
}

void TestHttpTransport::redirectsNeverLeaveTheOrigin_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QByteArray>("body");
    const QByteArray login = R"({"email":"anna.berger@example.test","password":"Anna-Tessivo-2026"})";
    const QByteArray refresh = R"({"refresh_token":"rt-0123456789abcdef"})";
    // Clients commonly turn a POST into a GET on 301, 302 and 303, while 307 and 308 keep method
    // and body. Towards another origin all five must be refused, so each is crossed with the three
    // requests, 15 rows in all.
    for (const int status : {301, 302, 303, 307, 308}) {
        QTest::addRow("%d of a bearer GET", status)
            << status << QByteArray("GET") << QByteArray("/api/v1/users/me") << QByteArray();
        QTest::addRow("%d of the sign-in", status)
            << status << QByteArray("POST") << QByteArray("/api/v1/auth/login") << login;
        QTest::addRow("%d of the refresh", status)
            << status << QByteArray("POST") << QByteArray("/api/v1/auth/refresh") << refresh;
    }
}

// Another port of the same host is another origin: it hears nothing, neither
// the bearer token Qt would carry along nor a password or refresh token.
void TestHttpTransport::redirectsNeverLeaveTheOrigin()
{
    QFETCH(int, status);
    QFETCH(QByteArray, method);
    QFETCH(QByteArray, path);
    QFETCH(QByteArray, body);
    RecordingHttpServer other;
    QVERIFY(other.listen());
    RecordingHttpServer server;
    QVERIFY(server.listen());
    // Scheme, host and path stay the same and only the port differs, so a check that compares just
    // the host would let this through.
    const QByteArray target = "http://127.0.0.1:" + QByteArray::number(other.port()) + path;
    server.responder
        = [&](const SeenRequest &) { return httpAnswer(status, {}, "Location: " + target + "\r\n"); };

    NetworkHttpTransport transport;
    const Result<HttpResponse> result
        = send(transport, method, at("http", "127.0.0.1", server.port(), QString::fromLatin1(path)), body,
               {{"Authorization", "Bearer at-secret-access"}});
    QVERIFY(!result.ok());
    QCOMPARE(result.failure().kind, Failure::Kind::Transport);
    QCOMPARE(
        result.failure().message,
        QStringLiteral("Die Weiterleitung zu http://127.0.0.1:%1 ist nicht zugelassen.").arg(other.port()));
    // The first server did get the request with its full body, which shows that the redirect was
    // really given and the refusal is not an earlier one.
    QCOMPARE(server.requests.size(), 1);
    QCOMPARE(server.requests.first().body, body);
    // Whatever Qt might still do on its own comes from the event loop.
    QTest::qWait(50);
    // Connections are checked as well as requests: the other origin must not even be contacted.
    QCOMPARE(other.connections, 0);
    QVERIFY(other.requests.isEmpty());
}

// Within the origin a redirect is followed, but never a 307/308, which would
// send the request and its body a second time: a repeated action, or a
// credential handed over again.
void TestHttpTransport::sameOriginRedirectNeverRepeatsABody()
{
    RecordingHttpServer server;
    QVERIFY(server.listen());
    // The sign-in gets a 307 and the profile request a 302, both to a path on this same server.
    // Any other path, so also both targets, gets a 200.
    server.responder = [](const SeenRequest &seen) {
        if (seen.path == "/api/v1/auth/login")
            return httpAnswer(307, {}, "Location: /api/v1/auth/login-again\r\n");
        if (seen.path == "/api/v1/users/me")
            return httpAnswer(302, {}, "Location: /api/v1/users/me-again\r\n");
        return httpAnswer(200, R"({"data":{}})");
    };
    NetworkHttpTransport transport;
    const Result<HttpResponse> login
        = send(transport, "POST", at("http", "127.0.0.1", server.port(), "/api/v1/auth/login"),
               R"({"email":"a@example.test","password":"Geheim-2026"})");
    QVERIFY(!login.ok());
    QCOMPARE(
        login.failure().message,
        QStringLiteral("Die Weiterleitung zu http://127.0.0.1:%1 ist nicht zugelassen.").arg(server.port()));
    // Gives a repeat that is still waiting in the event loop the time to arrive before the
    // requests are counted.
    QTest::qWait(50);
    QCOMPARE(server.requests.size(), 1);

    // A bodiless request follows it, bearer token and all, to its own origin.
    const Result<HttpResponse> me
        = send(transport, "GET", at("http", "127.0.0.1", server.port(), "/api/v1/users/me"), {},
               {{"Authorization", "Bearer at-secret-access"}});
    QVERIFY2(me.ok(), me.ok() ? "" : qPrintable(me.failure().message));
    // One for the sign-in and two for the GET: the original and the one that followed the
    // redirect.
    QCOMPARE(server.requests.size(), 3);
    QCOMPARE(server.requests.last().path, QByteArray("/api/v1/users/me-again"));
    QCOMPARE(server.requests.last().header("Authorization"), QByteArray("Bearer at-secret-access"));
}

void TestHttpTransport::requestsGoOutOnce_data()
{
    const QString unknown = QStringLiteral("Die Verbindung brach ab, bevor der Server antwortete. "
                                           "Die Aktion wurde möglicherweise ausgeführt.");
    const QString closed = QStringLiteral("Der Server 127.0.0.1 hat die Verbindung unerwartet beendet.");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("answer"); // written, then the connection closes
    QTest::addColumn<int>("sends");
    QTest::addColumn<QString>("message");
    // The ways a connection can end too early. The partial body even delivers a 201, but only 8 of
    // its 100 bytes, and still counts as an unknown outcome for an action.
    const QList<QPair<const char *, QByteArray>> endings{
        {"clean close", QByteArray()},
        {"partial head", QByteArray("HTTP/1.1 200 OK\r\nContent-Le")},
        {"partial body", QByteArray("HTTP/1.1 201 Created\r\nContent-Length: 100\r\n\r\n{\"data\":")},
        {"no HTTP", QByteArray("hello\r\n\r\n")},
    };
    for (const auto &[ending, answer] : endings) {
        QTest::addRow("POST, %s", ending)
            << QByteArray("POST") << QByteArray(R"({"note":"x"})") << answer << 1 << unknown;
        // Without a body it is the method that has to rule out a second send, not the presence of
        // data to repeat.
        QTest::addRow("bodiless POST, %s", ending)
            << QByteArray("POST") << QByteArray() << answer << 1 << unknown;
        QTest::addRow("PATCH, %s", ending)
            << QByteArray("PATCH") << QByteArray(R"({"is_enabled":true})") << answer << 1 << unknown;
        QTest::addRow("DELETE, %s", ending) << QByteArray("DELETE") << QByteArray() << answer << 1 << unknown;
    }
    // A reading request is asked once more after a drop, and only once.
    QTest::addRow("GET, clean close") << QByteArray("GET") << QByteArray() << QByteArray() << 2 << closed;
    // Index 1 is the partial head, so this row depends on the order of the list above.
    QTest::addRow("GET, partial head")
        << QByteArray("GET") << QByteArray() << endings.at(1).second << 2 << closed;
}

// The connection ends after the request went out and before a complete
// answer: the server sees the request once, and the caller learns that the
// action may have happened.
void TestHttpTransport::requestsGoOutOnce()
{
    QFETCH(QByteArray, method);
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, answer);
    QFETCH(int, sends);
    QFETCH(QString, message);
    RecordingHttpServer server;
    QVERIFY(server.listen());
    server.responder = [&](const SeenRequest &) { return answer; };

    NetworkHttpTransport transport;
    const Result<HttpResponse> result
        = send(transport, method, at("http", "127.0.0.1", server.port(), "/api/v1/x"), body);
    QVERIFY(!result.ok());
    QCOMPARE(result.failure().kind, Failure::Kind::Transport);
    // Only the GET with a partial head comes here, and just the start of its message is checked.
    // The clean close and all the actions must match their text exactly.
    if (message.startsWith(QLatin1String("Der Server")) && method == "GET" && !answer.isEmpty())
        QVERIFY2(result.failure().message.startsWith(QStringLiteral("Der Server 127.0.0.1")),
                 qPrintable(result.failure().message));
    else
        QCOMPARE(result.failure().message, message);
    // Only actions leave their outcome open: a GET changes nothing, so its failure needs no such
    // warning.
    QCOMPARE(result.failure().outcomeUnknown, method != "GET");
    // Anything Qt would send again by itself has been sent by now.
    QTest::qWait(300);
    // 1 for actions and 2 for a GET, which is the original and its single repeat.
    QCOMPARE(server.requests.size(), sends);
    for (const SeenRequest &seen : std::as_const(server.requests))
        QCOMPARE(seen.body, body);
}

// Many requests at once to a slow server: no more than Qt's connections are
// on the wire, and the timeout counts only there, so none runs out while it
// waits its turn (in Qt's own queue the later ones would).
void TestHttpTransport::serverGetsAtMostItsConnections()
{
    RecordingHttpServer server;
    QVERIFY(server.listen());
    // With Qt's usual six connections per host, 120 requests need 20 rounds of 100 ms, about 2
    // seconds. That is twice the timeout below, so counting the time spent waiting would fail the
    // later ones.
    server.answerDelayMs = 100;
    NetworkHttpTransport transport(1000);
    constexpr int Count = 120;
    std::vector<QCoro::Task<Result<HttpResponse>>> running;
    for (int i = 0; i < Count; ++i) {
        HttpRequest request;
        request.url = at("http", "127.0.0.1", server.port(), QStringLiteral("/api/v1/n/%1").arg(i));
        // All requests are handed over before the first is awaited. Awaiting each one here would
        // leave a single request on the wire and the limit untested.
        running.push_back(transport.send(request));
    }
    for (auto &task : running) {
        const Result<HttpResponse> result = awaitTask(std::move(task));
        QVERIFY2(result.ok(), result.ok() ? "" : qPrintable(result.failure().message));
    }
    QCOMPARE(server.requests.size(), Count);
    // Equality checks both sides: the limit is not exceeded, and it is really reached, so requests
    // do not simply go out one after another.
    QCOMPARE(server.mostUnanswered, NetworkHttpTransport::MaxRequestsPerServer);
    QSet<QByteArray> paths;
    for (const SeenRequest &seen : std::as_const(server.requests))
        paths.insert(seen.path);
    // Together with the count above, 120 different paths show that each request arrived exactly
    // once.
    QCOMPARE(paths.size(), Count);
}

void TestHttpTransport::untrustedCertificateIsRefused()
{
    if (!QSslSocket::supportsSsl())
        QSKIP("no TLS back-end");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString keyPath = dir.filePath(QStringLiteral("key.pem"));
    const QString certPath = dir.filePath(QStringLiteral("cert.pem"));
    QProcess openssl;
    // Creates a self-signed certificate that names both the IP address and localhost, so the names
    // match and the missing trust is the only reason to refuse it. "-nodes" leaves the key
    // unencrypted, so it can be read without a passphrase.
    openssl.start(QStringLiteral("openssl"),
                  {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                   "-keyout", keyPath, "-out", certPath, "-days", "1", "-subj", "/CN=127.0.0.1", "-addext",
                   "subjectAltName=IP:127.0.0.1,DNS:localhost"});
    if (!openssl.waitForStarted())
        QSKIP("the openssl command is not available");
    QVERIFY(openssl.waitForFinished());
    QCOMPARE(openssl.exitCode(), 0);

    QFile keyFile(keyPath);
    QFile certFile(certPath);
    QVERIFY(keyFile.open(QIODevice::ReadOnly));
    QVERIFY(certFile.open(QIODevice::ReadOnly));
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    // The key type has to match the "ec" key requested from openssl.
    tls.setPrivateKey(QSslKey(keyFile.readAll(), QSsl::Ec));
    tls.setLocalCertificate(QSslCertificate(certFile.readAll()));
    auto *sslServer = new QSslServer;
    sslServer->setSslConfiguration(tls);
    // The recording server becomes the parent of sslServer and deletes it, so the test does not.
    RecordingHttpServer server(sslServer);
    QVERIFY(server.listen());

    NetworkHttpTransport transport;
    for (const QString &host : {QStringLiteral("127.0.0.1"), QStringLiteral("localhost")}) {
        const Result<HttpResponse> result = send(transport, "GET", at("https", host, server.port()));
        QVERIFY(!result.ok());
        QCOMPARE(result.failure().kind, Failure::Kind::Transport);
        QCOMPARE(result.failure().message,
                 QStringLiteral("Die sichere Verbindung zu %1 konnte nicht hergestellt werden: "
                                "Das Zertifikat des Servers wurde nicht als vertrauenswürdig bestätigt.")
                     .arg(host));
    }
    // The handshake fails before any HTTP is sent, so neither host name led to a request.
    QVERIFY(server.requests.isEmpty());
}

QTEST_GUILESS_MAIN(TestHttpTransport)
#include "tst_httptransport.moc"
