/*
 * Runs the reference service as a child process and steers it over HTTP. The constructor blocks
 * until the child prints its port; that port then feeds baseUrl() and through it control(), the
 * one place where requests are sent. The other calls that reach the service wrap control() and
 * unpack the "data" member of its answer where they return records. A failed call therefore shows
 * up as an empty list or object, not as an error. FaultRules only builds the JSON that setFaults()
 * posts.
 */
#include "ReferenceService.h"

#include "TestPaths.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrlQuery>

#if defined(Q_OS_LINUX)
#include <csignal>
#include <sys/prctl.h>
#endif

namespace {
constexpr int startTimeoutMs = 15000;
constexpr int controlTimeoutMs = 15000;
} // namespace

struct ReferenceService::Private {
    QProcess process;
    // Stays 0 until the child has announced a valid port, so it doubles as the mark of a
    // successful start.
    quint16 port = 0;
    QString error;
    QNetworkAccessManager network;
    QByteArray stdoutBuffer;
};

// Never throws: a failed start leaves the port at 0 and a reason in d->error, so callers check
// isReady() first. It can block for startTimeoutMs twice, once for the launch and once for the
// port line.
ReferenceService::ReferenceService(const QStringList &arguments) : d(std::make_unique<Private>())
{
    d->process.setProgram(QString::fromUtf8(TestPaths::referenceService));
    QStringList args = arguments;
    // Port 0 leaves the choice to the service, so several instances can run side by side; the real
    // number is read back below. A caller's own --port is kept.
    if (!args.contains(QStringLiteral("--port")))
        args << QStringLiteral("--port") << QStringLiteral("0");
    args << QStringLiteral("--quiet");
    d->process.setArguments(args);
    // Its diagnostics (only real problems with --quiet) go to the test's own stderr.
    d->process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
#if defined(Q_OS_LINUX)
    // A test that crashes never runs this object's destructor: the service
    // ends with it, instead of holding the test's output open until ctest's
    // timeout.
    d->process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
#endif
    d->process.start();
    if (!d->process.waitForStarted(startTimeoutMs)) {
        d->error = QStringLiteral("reference service did not start: %1").arg(d->process.errorString());
        return;
    }
    QDeadlineTimer deadline(startTimeoutMs);
    while (!deadline.hasExpired()) {
        // The deadline can run out between the loop test and this call, hence the minimum of 1 ms.
        if (!d->process.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime())))) {
            // A false return means either a timeout or a child that has exited. Only the exit ends
            // the loop here; after a timeout the loop condition decides.
            if (d->process.state() != QProcess::Running)
                break;
            continue;
        }
        // A read may deliver only part of the line, so the pieces are collected until a newline is
        // there.
        d->stdoutBuffer += d->process.readAllStandardOutput();
        const int newline = d->stdoutBuffer.indexOf('\n');
        if (newline < 0)
            continue;
        const QByteArray line = d->stdoutBuffer.left(newline).trimmed();
        // For example "PORT 40123" gives port 40123, while "PORT 0", "PORT 70000" and "PORT abc"
        // fall through to the error below.
        if (line.startsWith("PORT ")) {
            bool ok = false;
            const uint port = line.mid(5).toUInt(&ok);
            if (ok && port > 0 && port < 65536) {
                d->port = quint16(port);
                return;
            }
        }
        d->error
            = QStringLiteral("unexpected first line from reference service: %1").arg(QString::fromUtf8(line));
        return;
    }
    d->error
        = QStringLiteral("reference service announced no port (exit code %1)").arg(d->process.exitCode());
}

// Asks the child to end where the platform allows it and kills it if it is still running after 5
// seconds, so destruction can block for up to 10 seconds.
ReferenceService::~ReferenceService()
{
    if (d->process.state() != QProcess::NotRunning) {
#ifdef Q_OS_WIN
        // A console program ignores terminate() there; it keeps no state to save.
        d->process.kill();
#else
        d->process.terminate();
#endif
        if (!d->process.waitForFinished(5000)) {
            d->process.kill();
            d->process.waitForFinished(5000);
        }
    }
}

// The port outlives the child, so the process state is checked too: a service that has died no
// longer counts as ready.
bool ReferenceService::isReady() const { return d->port != 0 && d->process.state() == QProcess::Running; }
QString ReferenceService::errorString() const { return d->error; }
quint16 ReferenceService::port() const { return d->port; }
QString ReferenceService::baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(d->port); }

QJsonDocument ReferenceService::control(const QByteArray &method, const QString &path,
                                        const QJsonObject &body, int *status)
{
    // Cleared first, so that 0 tells the caller no HTTP answer arrived, whichever way the call
    // ends.
    if (status)
        *status = 0;
    if (!isReady())
        return {};
    QNetworkRequest request(QUrl(baseUrl() + QStringLiteral("/__control/") + path));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    // An empty object is sent as no body at all, not as "{}".
    const QByteArray payload
        = body.isEmpty() ? QByteArray() : QJsonDocument(body).toJson(QJsonDocument::Compact);
    // The deleter uses deleteLater() because a reply may still have events pending. The network
    // manager is the reply's parent and deletes whatever is left when it goes.
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> reply(
        d->network.sendCustomRequest(request, method, payload), [](QNetworkReply *r) { r->deleteLater(); });
    // The local loop keeps this thread's other timers and sockets running while it waits, so the
    // code under test can act during a control call.
    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    timeout.start(controlTimeoutMs);
    // A reply that is already finished would not emit finished() again, and the loop would then
    // run until the timeout.
    if (!reply->isFinished())
        loop.exec();
    // Still unfinished here means that the timer ended the loop.
    if (!reply->isFinished()) {
        reply->abort();
        return {};
    }
    // Without an HTTP response, as after a refused connection, the attribute is an invalid
    // QVariant and gives 0. Error statuses are passed on, and their body is still parsed below.
    if (status)
        *status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return QJsonDocument::fromJson(reply->readAll());
}

QList<LoggedRequest> ReferenceService::requests()
{
    // A null document passes through this chain as empty values, so a failed call looks the same
    // as an empty log.
    QList<LoggedRequest> result;
    const QJsonArray entries
        = control("GET", QStringLiteral("requests")).object().value(QLatin1String("data")).toArray();
    for (const QJsonValue &value : entries) {
        const QJsonObject entry = value.toObject();
        LoggedRequest logged;
        logged.method = entry.value(QLatin1String("method")).toString();
        logged.path = entry.value(QLatin1String("path")).toString();
        const QJsonObject headers = entry.value(QLatin1String("headers")).toObject();
        for (auto it = headers.begin(); it != headers.end(); ++it)
            logged.headers.insert(it.key(), it.value().toString());
        logged.body = entry.value(QLatin1String("body")).toString().toUtf8();
        result.append(logged);
    }
    return result;
}

// Fetches the whole log on each call and filters it here. An empty method matches any, an empty
// text matches every path, and both comparisons are case-sensitive.
QList<LoggedRequest> ReferenceService::requests(const QString &method, const QString &pathContains)
{
    QList<LoggedRequest> result;
    for (const LoggedRequest &logged : requests()) {
        if ((method.isEmpty() || logged.method == method) && logged.path.contains(pathContains))
            result.append(logged);
    }
    return result;
}

void ReferenceService::resetLog() { control("POST", QStringLiteral("reset")); }

// True only for status 200, so a set that the service rejects and a call that got no answer both
// give false.
bool ReferenceService::setFaults(const QJsonObject &faults)
{
    int status = 0;
    control("POST", QStringLiteral("faults"), faults, &status);
    return status == 200;
}

void ReferenceService::clearFaults() { control("DELETE", QStringLiteral("faults")); }
void ReferenceService::expireAccessTokens() { control("POST", QStringLiteral("expire-access-tokens")); }

void ReferenceService::setAccessTokenLifetime(int requests)
{
    control("POST", QStringLiteral("access-token-lifetime"),
            QJsonObject{{QStringLiteral("requests"), requests}});
}

void ReferenceService::setRefreshTokenReuse(bool allow)
{
    control("POST", QStringLiteral("refresh-token-reuse"), QJsonObject{{QStringLiteral("allow"), allow}});
}

static QStringList stringList(const QJsonArray &array)
{
    QStringList result;
    for (const QJsonValue &value : array)
        result.append(value.toString());
    return result;
}

QJsonObject ReferenceService::tokens(const QString &email)
{
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("email"), email);
    // The query travels inside the path argument, since control() appends that text to the URL
    // unchanged. It has to be encoded here for that reason.
    return control("GET", QStringLiteral("tokens?") + query.toString(QUrl::FullyEncoded))
        .object()
        .value(QLatin1String("data"))
        .toObject();
}

QStringList ReferenceService::refreshTokens(const QString &email)
{
    return stringList(tokens(email).value(QLatin1String("refresh_tokens")).toArray());
}

QStringList ReferenceService::accessTokens(const QString &email)
{
    return stringList(tokens(email).value(QLatin1String("access_tokens")).toArray());
}

QJsonArray ReferenceService::mails()
{
    return control("GET", QStringLiteral("mail")).object().value(QLatin1String("data")).toArray();
}

QJsonObject ReferenceService::addAlert(const QJsonObject &alert)
{
    return control("POST", QStringLiteral("alerts"), alert).object().value(QLatin1String("data")).toObject();
}

QJsonObject ReferenceService::setAlertStatus(const QString &alertId, const QString &status)
{
    return control("POST", QStringLiteral("alerts/") + alertId,
                   QJsonObject{{QStringLiteral("status"), status}})
        .object()
        .value(QLatin1String("data"))
        .toObject();
}

void ReferenceService::holdNewReports(bool hold)
{
    control("POST", QStringLiteral("hold-new-reports"), QJsonObject{{QStringLiteral("hold"), hold}});
}

QJsonObject ReferenceService::advance(const QString &list, const QString &id, const QString &status)
{
    // The two-argument arg() fills both places in one pass, so a "%2" inside the list name is not
    // replaced by the id. With "reports" and "r1" the path is advance/reports/r1.
    return control("POST", QStringLiteral("advance/%1/%2").arg(list, id),
                   QJsonObject{{QStringLiteral("status"), status}})
        .object()
        .value(QLatin1String("data"))
        .toObject();
}

void ReferenceService::setTelemetry(const QString &deviceId, const QJsonObject &profile)
{
    control("POST", QStringLiteral("telemetry/") + deviceId, profile);
}

void ReferenceService::revokeTokens(const QString &email)
{
    control("POST", QStringLiteral("revoke-tokens"), QJsonObject{{QStringLiteral("email"), email}});
}

namespace FaultRules {

// Works on its own copy of the fields. Path and kind are inserted last and so replace members of
// the same name; an empty method adds no member, which leaves the rule open to any method.
QJsonObject rule(const QString &pathPattern, const QString &kind, QJsonObject fields, const QString &method)
{
    fields.insert(QStringLiteral("path"), pathPattern);
    fields.insert(QStringLiteral("kind"), kind);
    if (!method.isEmpty())
        fields.insert(QStringLiteral("method"), method);
    return fields;
}

QJsonObject only(const QJsonObject &rule) { return QJsonObject{{QStringLiteral("rules"), QJsonArray{rule}}}; }

// For example, delayed("/devices", 500) gives {"rules": [{"path": "/devices", "kind": "delay",
// "delay_ms": 500}]}.
QJsonObject delayed(const QString &pathPattern, int delayMs, const QString &method)
{
    return only(rule(pathPattern, QStringLiteral("delay"), {{QStringLiteral("delay_ms"), delayMs}}, method));
}

} // namespace FaultRules
