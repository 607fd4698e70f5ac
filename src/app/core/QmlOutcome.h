#pragma once

#include "app/core/ErrorText.h"
#include "service/JsonBody.h"
#include "service/Result.h"

#include <QCoroQmlTask>
#include <QCoroTask>
#include <QJsonArray>
#include <QJsonObject>
#include <QVariant>
#include <QVariantMap>

#include <functional>

// How an asynchronous action reaches QML: a QmlTask resolving to
// {ok: bool, message: string, value: ...}. `message` is the failure's own
// text (errorText), or "" when it carries none, so the view shows its
// fallback (see `QmlOutcome::text`).
namespace QmlOutcome {

inline QVariant valueOf(const QJsonObject &record) { return record.toVariantMap(); }
inline QVariant valueOf(const QJsonArray &list) { return list.toVariantList(); }
inline QVariant valueOf(const QString &text) { return text; }

// The outcome map of a finished action.
template<typename T>
QVariantMap of(const Result<T> &result)
{
    QVariantMap outcome{
        {QStringLiteral("ok"), result.ok()},
        {QStringLiteral("message"), result.ok() ? QString() : errorText(result.failure(), QString())}};
    if constexpr (!std::is_void_v<T>) {
        if (result.ok())
            outcome.insert(QStringLiteral("value"), valueOf(result.value()));
    }
    return outcome;
}

template<typename T>
QCoro::Task<QVariant> await(QCoro::Task<Result<T>> task)
{
    const Result<T> result = co_await std::move(task);
    co_return of(result);
}

// The one wrapper every QML-facing action uses.
template<typename T>
QCoro::QmlTask task(QCoro::Task<Result<T>> task)
{
    return QCoro::QmlTask(await(std::move(task)));
}

// `call`'s outcome, after `done` has run once it settled (a row's busy mark
// cleared, say), whatever the outcome.
template<typename T>
QCoro::Task<Result<T>> settling(QCoro::Task<Result<T>> call, std::function<void()> done)
{
    Result<T> outcome = co_await std::move(call);
    done();
    co_return outcome;
}

// A request map from QML as a body (member order is lost on the way through QML).
inline JsonBody bodyOf(const QVariantMap &map)
{
    JsonBody body;
    for (auto it = map.begin(); it != map.end(); ++it)
        body.set(it.key(), QJsonValue::fromVariant(it.value()));
    return body;
}

inline QJsonObject recordOf(const QVariantMap &map) { return QJsonObject::fromVariantMap(map); }

// The text a view shows for a failed outcome map: its message, else the fallback.
inline QString text(const QVariantMap &outcome, const QString &fallback)
{
    const QString message = outcome.value(QStringLiteral("message")).toString();
    return message.isEmpty() ? fallback : message;
}

} // namespace QmlOutcome
