#pragma once

// A root controller with a Workspace put in place by the test, for page
// view model tests. Without a signed-in client the record actions take
// their demo branch; `live()` signs in against a FakeService so requests go
// through the recording transport instead.

#include "AwaitTask.h"
#include "ControllerFixture.h"
#include "FakeService.h"
#include "app/core/Session.h"
#include "app/core/WorkspaceStore.h"
#include "service/Workspace.h"

#include <QJsonDocument>

// In the anonymous namespace like the FakeService it holds.
namespace {

struct PageFixture {
    FakeService service;
    ControllerFixture fixture;
    // Answers for paths containing a key, before FakeService's own.
    QList<QPair<QString, HttpResponse>> answers;

    explicit PageFixture(const QString &start = QStringLiteral("/")) : fixture(start)
    {
        fixture.transport.answer = [this](const HttpRequest &request) {
            for (const auto &[key, response] : std::as_const(answers)) {
                if (request.url.path().contains(key))
                    return response;
            }
            return service.answer(request);
        };
    }

    RootController *controller() const { return fixture.controller.get(); }
    WorkspaceStore *store() const { return fixture.controller->workspace(); }

    static QJsonObject record(std::initializer_list<QPair<QString, QJsonValue>> members)
    {
        QJsonObject object;
        for (const auto &[key, value] : members)
            object.insert(key, value);
        return object;
    }

    static Workspace base()
    {
        Workspace workspace;
        workspace.organization = record({{QStringLiteral("id"), QStringLiteral("org-1")},
                                         {QStringLiteral("name"), QStringLiteral("Acme")}});
        workspace.user = record({{QStringLiteral("id"), QStringLiteral("u-1")}});
        return workspace;
    }

    void put(const Workspace &workspace) { store()->replace(std::make_shared<const Workspace>(workspace)); }
    void change(const std::function<void(Workspace &)> &edit)
    {
        const bool applied = store()->apply([&](const Workspace &current) {
            Workspace next = current;
            edit(next);
            return next;
        });
        Q_ASSERT(applied);
    }

    // Signs in over the fake service (one organisation) and then puts `workspace`
    // in place, so actions go to the transport.
    bool live(const Workspace &workspace)
    {
        service.organizations = QJsonArray{organization(QStringLiteral("org-1"), QStringLiteral("Acme"))};
        auto login
            = controller()->session()->login(QStringLiteral("anna@example.com"), QStringLiteral("geheim"));
        if (!awaitTask(login).ok())
            return false;
        put(workspace);
        return true;
    }

    static HttpResponse reply(int status, const QJsonValue &data)
    {
        HttpResponse response;
        response.status = status;
        response.body = status / 100 == 2
            ? QJsonDocument(QJsonObject{{QStringLiteral("data"), data}}).toJson(QJsonDocument::Compact)
            : QByteArray(R"({"error":{"message":"Nicht erlaubt."}})");
        return response;
    }

    // The body of the last request whose path contains `key`.
    QJsonObject lastBody(const QString &key) const
    {
        for (auto it = fixture.transport.sent.crbegin(); it != fixture.transport.sent.crend(); ++it) {
            if (it->url.path().contains(key))
                return QJsonDocument::fromJson(it->body).object();
        }
        return {};
    }
};

} // namespace
