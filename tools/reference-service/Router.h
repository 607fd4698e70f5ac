/*
 * Defines how endpoints are declared and what their handlers receive. Registration functions add
 * routes with a pattern, a handler and options; dispatch later fills a Context step by step and
 * calls the handler with it. Which Context members are set therefore depends on the route.
 */
#pragma once

#include "ApiTypes.h"
#include "State.h"

#include <functional>

// What a handler gets: the request, the signed-in account and, for routes
// under /organizations/{org}, the organisation with the caller's permissions.
struct Context {
    // Store and request are kept by reference, so a Context must not outlive the dispatch call
    // that made it.
    Context(Store &s, const ApiRequest &r, qint64 nowMs) : store(s), request(r), now(nowMs) { }
    Store &store;
    const ApiRequest &request;
    qint64 now = 0;
    QHash<QString, QString> params;
    QJsonObject body;
    // Stays null on routes that do not ask for authentication.
    Account *user = nullptr;
    QString accessToken;
    // Set only when the pattern contains {org}; permissions stays empty otherwise.
    OrgData *org = nullptr;
    QStringList permissions;

    QString param(const char *name) const { return params.value(QLatin1String(name)); }
    bool can(const char *permission) const { return permissions.contains(QLatin1String(permission)); }
    // A missing member and one that is not a string both give an empty string, so handlers cannot
    // tell them apart here.
    QString text(const char *member) const { return body.value(QLatin1String(member)).toString(); }
};

using Handler = std::function<ApiResponse(Context &)>;

struct RouteOptions {
    // Sign-in is the default; a public endpoint has to switch it off.
    bool authenticated = true;
    QString permission; // needed in the organisation of {org}
};

class Router
{
public:
    void add(const QString &method, const QString &pattern, Handler handler, RouteOptions options = {});
    ApiResponse dispatch(Store &store, const ApiRequest &request, qint64 nowMs) const;

private:
    struct Route {
        QString method;
        QStringList pattern;
        Handler handler;
        RouteOptions options;
    };
    static bool matches(const Route &route, const QStringList &segments, QHash<QString, QString> *params);
    // Searched from the front, so earlier routes win.
    QList<Route> m_routes;
};

// Each area registers its endpoints.
void registerAuthRoutes(Router &router);
void registerAccountRoutes(Router &router);
void registerDeviceRoutes(Router &router);
void registerAlertRoutes(Router &router);
void registerMemberRoutes(Router &router);
void registerReportRoutes(Router &router);
void registerActionRoutes(Router &router);
