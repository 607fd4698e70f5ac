/*
 * Sends JSON requests to a server's API and turns the answers into values or Failures. The typed
 * helpers go through request() to execute(), which uses sendOnce() for each HTTP exchange and,
 * after a 401, may renew the tokens and repeat the request once. Renewals that overlap share one
 * flight, and a generation counter shows whether the access token changed while a request was
 * under way. The access token is held in the client, the refresh token in the TokenStore under the
 * base URL. The client must be owned by a shared_ptr, because its coroutines keep it alive through
 * shared_from_this().
 */
#include "service/ApiClient.h"

#include "service/ApiClientSupport.h"
#include "service/AsyncOutcome.h"
#include "service/Logging.h"
#include "service/ServerAddress.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QLocale>
#include <QUrl>

// The outcome of one running renewal: the coroutine that started it calls set(), and callers that
// arrive meanwhile wait() for it.
struct ApiClient::RefreshFlight : AsyncOutcome<Result<bool>> {
};

namespace {

const QByteArray ApplicationJson = QByteArrayLiteral("application/json");

// Replaces every header of that name (names compare without case).
void setHeader(HttpHeaders &headers, const QByteArray &name, const QByteArray &value)
{
    // Removing before appending leaves exactly one header of the name, even if the caller had
    // already set "accept" in another case.
    headers.removeIf([&](const auto &h) { return h.first.compare(name, Qt::CaseInsensitive) == 0; });
    headers.append({name, value});
}

bool isSuccess(int status) { return status >= 200 && status <= 299; }

// A message value as text: strings as they are, numbers in their shortest
// form (42, 0.5), booleans as words, objects and arrays as compact JSON.
QString messageText(const QJsonValue &message)
{
    switch (message.type()) {
    case QJsonValue::String:
        return message.toString();
    case QJsonValue::Double:
        return QString::number(message.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QJsonValue::Bool:
        return message.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(message.toArray()).toJson(QJsonDocument::Compact));
    // Null and undefined are sorted out by failureFromAnswer beforehand, so objects are what
    // arrives here.
    default:
        return QString::fromUtf8(QJsonDocument(message.toObject()).toJson(QJsonDocument::Compact));
    }
}

// Method, path and status or failure only: headers and bodies carry the
// credentials, and a query could carry anything.
void logAnswer(const QByteArray &method, const QString &path, const Result<HttpResponse> &answer)
{
    const QString shownPath = path.section(QLatin1Char('?'), 0, 0);
    if (!answer.ok())
        qCWarning(lcService).noquote() << method << shownPath << "failed:" << answer.failure().message;
    else if (!isSuccess(answer->status))
        qCInfo(lcService).noquote() << method << shownPath << "answered" << answer->status;
    else
        qCDebug(lcService).noquote() << method << shownPath << answer->status;
}

} // namespace

namespace ApiClientSupport {

Failure failureFromAnswer(const HttpResponse &answer)
{
    // Any body that is not a JSON object reads as an empty one.
    const QJsonObject body = QJsonDocument::fromJson(answer.body).object();
    // An `error` that is missing or not an object reads as an empty object, which leads to the
    // general text with the status.
    const QJsonObject error = body.value(QLatin1StringView("error")).toObject();
    const QJsonValue message = error.value(QLatin1StringView("message"));
    // Any present, non-null message is the error's text, whatever its type.
    const QString text = message.isNull() || message.isUndefined()
        ? QStringLiteral("Die Anfrage ist fehlgeschlagen (%1).").arg(answer.status)
        : messageText(message);
    return Failure::api(answer.status, text, error.value(QLatin1StringView("code")));
}

Result<QJsonValue> dataOfAnswer(const QByteArray &body)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError)
        return Failure::parse(
            QStringLiteral("Die Antwort des Servers ist kein gültiges JSON (Zeichen %1).").arg(error.offset));
    // A document without `data`, or one whose top level is an array, yields an undefined value and
    // not a failure; requestObject and requestArray refuse it later.
    return document.object().value(QLatin1StringView("data"));
}

Failure unexpectedAnswer()
{
    return Failure::parse(QStringLiteral("Die Antwort des Servers hat ein unerwartetes Format."));
}

// Encodes a single path segment: "a/b?c" becomes "a%2Fb%3Fc". Passing a whole path would encode
// its slashes as well.
QString segment(const QString &identifier)
{
    // Identifiers come from the service's answers; encoded so that none can
    // reach another path than the one the operation names.
    return QString::fromLatin1(QUrl::toPercentEncoding(identifier));
}

RequestOptions withBody(const QByteArray &method, const JsonBody &body)
{
    RequestOptions options;
    options.method = method;
    options.body = body.toJson();
    return options;
}

RequestOptions withoutBody(const QByteArray &method)
{
    RequestOptions options;
    options.method = method;
    return options;
}

} // namespace ApiClientSupport

using namespace ApiClientSupport;

ApiClient::ApiClient(QString baseUrl, HttpTransport &transport, TokenStore &tokens)
    : m_baseUrl(std::move(baseUrl)), m_transport(transport), m_tokens(tokens)
{
}

Result<std::shared_ptr<ApiClient>> ApiClient::create(const QString &address, HttpTransport &transport,
                                                     TokenStore &tokens)
{
    // The normalised address serves twice: as the start of every request URL and as the key under
    // which the refresh token is loaded, saved and cleared.
    const Result<QString> baseUrl = normalizeServerAddress(address);
    if (!baseUrl.ok())
        return baseUrl.failure();
    // The constructor is private (every client lives in a shared_ptr), so no make_shared.
    return std::shared_ptr<ApiClient>(new ApiClient(baseUrl.value(), transport, tokens));
}

void ApiClient::setAccessToken(std::optional<QString> token)
{
    m_accessToken = std::move(token);
    // Counts a cleared token as a change too, which is why execute() also checks that a token is
    // present before it repeats.
    ++m_tokenGeneration;
}

QCoro::Task<Result<HttpResponse>> ApiClient::sendOnce(QString path, RequestOptions options)
{
    HttpRequest request;
    request.method = options.method;
    // The path is appended as it is, so it must begin with "/" and have its identifiers encoded
    // already.
    request.url = QUrl(m_baseUrl + QLatin1StringView("/api/v1") + path);
    request.headers = std::move(options.headers);
    setHeader(request.headers, "Accept", ApplicationJson);
    if (options.body) {
        setHeader(request.headers, "Content-Type", ApplicationJson);
        request.body = *options.body;
        request.hasBody = true;
    }
    // The token is read at the moment of sending, so a repeated request carries the renewed one.
    // It replaces an Authorization header set by the caller.
    if (m_accessToken)
        setHeader(request.headers, "Authorization", "Bearer " + m_accessToken->toUtf8());
    // Copied because `request` is moved into the transport before the answer is logged.
    const QByteArray method = request.method;
    Result<HttpResponse> answer = co_await m_transport.send(std::move(request));
    logAnswer(method, path, answer);
    co_return answer;
}

QCoro::Task<Result<HttpResponse>> ApiClient::execute(QString path, RequestOptions options, bool allowRefresh)
{
    // Holds the client until this coroutine ends, even if the last outside owner lets go while it
    // is suspended.
    auto self = shared_from_this();
    // Must be taken before the request goes out; read after the answer, it would hide a renewal
    // that happened in between.
    const quint64 sentWith = m_tokenGeneration;
    // Path and options are passed as copies because a repeat needs them again.
    Result<HttpResponse> answer = co_await sendOnce(path, options);
    if (!answer.ok())
        co_return answer.failure();

    if (answer->status == 401 && allowRefresh) {
        bool repeat = false;
        // Say two requests leave at generation 1 and both get a 401. The first one renews and the
        // generation becomes 2; the second, answered later, sees 1 against 2 and just repeats.
        if (sentWith != m_tokenGeneration && m_accessToken) {
            // The token was renewed while this request was under way: repeat
            // with the new one instead of renewing it once more.
            repeat = true;
        } else {
            const Result<bool> refreshed = co_await refresh();
            if (!refreshed.ok())
                co_return refreshed.failure();
            // False means that no refresh token is stored; the 401 then becomes the failure below.
            // A second 401 after the repeat ends there as well, so there is no loop.
            repeat = refreshed.value();
        }
        if (repeat) {
            answer = co_await sendOnce(path, options);
            if (!answer.ok())
                co_return answer.failure();
        }
    }

    if (!isSuccess(answer->status))
        co_return failureFromAnswer(answer.value());
    co_return answer;
}

QCoro::Task<Result<QJsonValue>> ApiClient::request(QString path, RequestOptions options, bool allowRefresh)
{
    auto self = shared_from_this();
    const Result<HttpResponse> answer = co_await execute(std::move(path), std::move(options), allowRefresh);
    if (!answer.ok())
        co_return answer.failure();
    co_return dataOfAnswer(answer->body);
}

QCoro::Task<Result<QJsonObject>> ApiClient::requestObject(QString path, RequestOptions options)
{
    const Result<QJsonValue> data = co_await request(std::move(path), std::move(options));
    if (!data.ok())
        co_return data.failure();
    // Also refuses null and a missing `data`.
    if (!data->isObject())
        co_return unexpectedAnswer();
    co_return data->toObject();
}

QCoro::Task<Result<QJsonArray>> ApiClient::requestArray(QString path, RequestOptions options)
{
    const Result<QJsonValue> data = co_await request(std::move(path), std::move(options));
    if (!data.ok())
        co_return data.failure();
    if (!data->isArray())
        co_return unexpectedAnswer();
    co_return data->toArray();
}

QCoro::Task<Result<void>> ApiClient::requestNothing(QString path, RequestOptions options, bool allowRefresh)
{
    const Result<QJsonValue> data = co_await request(std::move(path), std::move(options), allowRefresh);
    if (!data.ok())
        co_return data.failure();
    co_return Result<void>();
}

QCoro::Task<Result<bool>> ApiClient::refresh()
{
    auto self = shared_from_this();
    if (m_refreshFlight) {
        // A renewal is under way: share its outcome rather than spending the
        // same refresh token a second time.
        const std::shared_ptr<RefreshFlight> flight = m_refreshFlight;
        // The local pointer keeps the flight alive, since the renewing coroutine drops the member
        // before it sets the outcome.
        co_return co_await flight->wait();
    }
    const auto flight = std::make_shared<RefreshFlight>();
    // Published before the first co_await, so that a caller arriving during the renewal finds it.
    m_refreshFlight = flight;
    const Result<bool> outcome = co_await refreshOnce();
    // Cleared before set(), so that a waiter that resumes and needs another renewal starts a new
    // one instead of joining the finished flight.
    m_refreshFlight.reset();
    flight->set(outcome);
    co_return outcome;
}

QCoro::Task<Result<bool>> ApiClient::refreshOnce()
{
    // Only a token this server issued is sent to it.
    const Result<std::optional<QString>> stored = co_await m_tokens.load(m_baseUrl);
    if (!stored.ok())
        co_return stored.failure();
    if (!stored.value())
        co_return false;

    // Kept so that, after a refusal, clearIfHeld is told which token was refused; the store may
    // hold another one by then.
    const QString sent = *stored.value();
    const JsonBody body{{QStringLiteral("refresh_token"), sent}};
    // Renewal is off for this request: on a 401 it would otherwise call refresh() and wait for the
    // very flight it has to finish.
    const Result<QJsonValue> data
        = co_await request(QStringLiteral("/auth/refresh"), withBody("POST", body), false);
    if (!data.ok()) {
        const Failure &failure = data.failure();
        // Only 400 to 499 ends the session. A transport failure or a 503 leaves the stored token
        // in place, so a later request can try again.
        if (failure.kind == Failure::Kind::Api && failure.status >= 400 && failure.status <= 499) {
            // The service no longer accepts this session: its token is of no
            // further use, and whoever shows the session must end it.
            [[maybe_unused]] const Result<void> forgotten = co_await m_tokens.clearIfHeld(m_baseUrl, sent);
            if (m_sessionRejected)
                m_sessionRejected();
        }
        co_return failure;
    }
    // Data that is not an object turns into an empty one here, which adoptTokens refuses.
    QCoro::Task<Result<void>> adoptTask = adoptTokens(data->toObject());
    const Result<void> adopted = co_await std::move(adoptTask);
    if (!adopted.ok())
        co_return adopted.failure();
    co_return true;
}

QCoro::Task<Result<void>> ApiClient::adoptTokens(QJsonObject answer)
{
    const QJsonValue accessToken = answer.value(QLatin1StringView("access_token"));
    const QJsonValue refreshToken = answer.value(QLatin1StringView("refresh_token"));
    // Both tokens are checked before anything changes, so an incomplete answer leaves the current
    // ones as they were.
    if (!accessToken.isString() || !refreshToken.isString())
        co_return unexpectedAnswer();

    // Set before the save is awaited, so requests sent meanwhile already use the new token. If
    // saving fails, the token stays in use here and the failure goes to the caller.
    setAccessToken(accessToken.toString());
    co_return co_await m_tokens.save(m_baseUrl, refreshToken.toString());
}
