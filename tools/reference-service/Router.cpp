/*
 * Finds the handler for a method and path and prepares the Context it runs with. dispatch goes
 * through fixed stages: route, sign-in, JSON body, then organisation and permission. The first
 * stage that fails returns its error answer, so a handler runs only after all of them have passed.
 */
#include "Router.h"

#include <QJsonDocument>
#include <QJsonParseError>

void Router::add(const QString &method, const QString &pattern, Handler handler, RouteOptions options)
{
    // Skipping empty parts removes the one before the leading slash, so "/users/me" is stored as
    // two parts, as request paths are.
    m_routes.append(Route{method, pattern.split(QLatin1Char('/'), Qt::SkipEmptyParts), std::move(handler),
                          std::move(options)});
}

// Compares part by part; a part in braces accepts any segment and stores it under the name inside.
// params is written only on a full match, so a failed try leaves nothing behind.
bool Router::matches(const Route &route, const QStringList &segments, QHash<QString, QString> *params)
{
    if (route.pattern.size() != segments.size())
        return false;
    QHash<QString, QString> found;
    for (int i = 0; i < segments.size(); ++i) {
        const QString &part = route.pattern.at(i);
        if (part.startsWith(QLatin1Char('{')) && part.endsWith(QLatin1Char('}')))
            found.insert(part.mid(1, part.size() - 2), segments.at(i));
        else if (part != segments.at(i))
            return false;
    }
    *params = found;
    return true;
}

ApiResponse Router::dispatch(Store &store, const ApiRequest &request, qint64 nowMs) const
{
    const Route *route = nullptr;
    QHash<QString, QString> params;
    bool pathKnown = false;
    for (const Route &candidate : m_routes) {
        QHash<QString, QString> found;
        if (!matches(candidate, request.segments, &found))
            continue;
        // Remembers that the path exists under some method, which decides between 405 and 404
        // below.
        pathKnown = true;
        if (candidate.method == request.method) {
            route = &candidate;
            params = found;
            break;
        }
    }
    if (!route)
        return pathKnown
            ? Envelope::fail(405, QStringLiteral("Diese Methode wird für den Endpunkt nicht unterstützt."),
                             QStringLiteral("method_not_allowed"))
            : Envelope::notFound(QStringLiteral("Der Endpunkt wurde nicht gefunden."));

    Context context(store, request, nowMs);
    context.params = params;
    if (route->options.authenticated) {
        const QString authorization = request.header(QStringLiteral("authorization"));
        if (!authorization.startsWith(QLatin1String("Bearer ")))
            return Envelope::unauthorized();
        // 7 is the length of "Bearer " with its space.
        context.accessToken = authorization.mid(7).trimmed();
        const auto userId = store.tokens.authenticate(context.accessToken);
        // Inactive accounts are refused even when their token still resolves.
        context.user = userId ? store.accountById(*userId) : nullptr;
        if (!context.user || !context.user->active)
            return Envelope::unauthorized();
    }

    // An empty body is allowed and leaves context.body an empty object, so handlers see missing
    // members and not an error.
    if (!request.body.trimmed().isEmpty()) {
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(request.body, &error);
        if (error.error != QJsonParseError::NoError || !document.isObject())
            return Envelope::fail(400, QStringLiteral("Die Anfrage enthält kein gültiges JSON-Objekt."),
                                  QStringLiteral("invalid_json"));
        context.body = document.object();
    }

    if (params.contains(QStringLiteral("org"))) {
        context.org = store.org(params.value(QStringLiteral("org")));
        // An unknown organisation and one the caller does not belong to get the same answer, so
        // the reply does not reveal which ids exist.
        if (!context.org || !context.user || !context.org->membership(context.user->id))
            return Envelope::notFound(QStringLiteral("Die Organisation wurde nicht gefunden."));
        context.permissions = store.permissions(*context.org, context.user->id);
        // The permission is checked only inside this block, so it has an effect just for patterns
        // that contain {org}.
        if (!route->options.permission.isEmpty() && !context.permissions.contains(route->options.permission))
            return Envelope::forbidden();
    }
    return route->handler(context);
}
