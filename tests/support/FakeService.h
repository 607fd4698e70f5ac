#pragma once

// A small service behind the fake transport of ControllerFixture: sign-in,
// the account, a list of organisations (which organisation creation extends)
// and empty lists for everything else. `failOrganizations` makes the list
// fail as a broken service would; every request is counted by path.
#include "service/HttpTransport.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QJsonObject organization(const QString &id, const QString &name)
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("name"), name},
            {QStringLiteral("slug"), id},
            {QStringLiteral("permissions"), QJsonArray{QStringLiteral("devices.read")}}};
}

// A small service behind the fake transport: sign-in, the account, a list
// of organisations (which organisation creation extends) and empty lists for
// everything else.
struct FakeService {
    QString displayName = QStringLiteral("Anna Berg");
    QJsonArray organizations;
    bool failOrganizations = false;
    QHash<QString, int> calls; // requests by path

    HttpResponse answer(const HttpRequest &request)
    {
        const QString path = request.url.path();
        ++calls[path];
        if (failOrganizations && path.endsWith(QLatin1String("/api/v1/organizations"))) {
            HttpResponse failed;
            failed.status = 503;
            failed.body = R"({"error":{"message":"Dienst vorübergehend nicht verfügbar."}})";
            return failed;
        }
        QJsonValue data = QJsonArray{};
        if (path.endsWith(QLatin1String("/auth/login")) || path.endsWith(QLatin1String("/auth/refresh"))) {
            data = QJsonObject{{QStringLiteral("access_token"), QStringLiteral("access-token")},
                               {QStringLiteral("refresh_token"), QString(48, QLatin1Char('r'))},
                               {QStringLiteral("expires_in"), 900}};
        } else if (path.endsWith(QLatin1String("/auth/email/verify"))) {
            data = QJsonObject{{QStringLiteral("id"), QStringLiteral("u-1")},
                               {QStringLiteral("is_email_verified"), true}};
        } else if (path.endsWith(QLatin1String("/users/me"))) {
            data = QJsonObject{{QStringLiteral("id"), QStringLiteral("u-1")},
                               {QStringLiteral("email"), QStringLiteral("anna@example.com")},
                               {QStringLiteral("display_name"), displayName}};
        } else if (path.endsWith(QLatin1String("/api/v1/organizations")) && request.method == "POST") {
            const QString name
                = QJsonDocument::fromJson(request.body).object().value(QStringLiteral("name")).toString();
            const QJsonObject created = organization(QStringLiteral("org-new"), name);
            organizations.append(created);
            data = created;
        } else if (path.endsWith(QLatin1String("/api/v1/organizations"))) {
            data = organizations;
        }
        HttpResponse response;
        response.status = 200;
        response.body
            = QJsonDocument(QJsonObject{{QStringLiteral("data"), data}}).toJson(QJsonDocument::Compact);
        return response;
    }
};

} // namespace
