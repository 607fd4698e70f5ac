// test-links: tessivo_app
#include "AwaitTask.h"
#include "ControllerFixture.h"
#include "FakeService.h"
#include "service/Records.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <functional>

// An action whose connection drops after the request went out: the service
// may have acted, so the console says so and reads again what the action
// touched. The fake service here does the work, then the answer is lost.
namespace {

const QString Base = QStringLiteral("/api/v1/organizations/org-1");

QJsonObject object(std::initializer_list<std::pair<const char *, QJsonValue>> members)
{
    QJsonObject out;
    for (const auto &[key, value] : members)
        out.insert(QLatin1String(key), value);
    return out;
}

QJsonObject fullOrganization(const QString &name)
{
    QJsonArray permissions;
    for (const char *permission : {"members.read", "members.invite", "members.remove", "members.roles.update",
                                   "organization.update", "devices.read", "devices.manage", "devices.enroll",
                                   "alerts.manage", "reports.generate", "remote_actions.execute"})
        permissions.append(QLatin1String(permission));
    return object({{"id", "org-1"}, {"name", name}, {"slug", "org-1"}, {"permissions", permissions}});
}

// A signed-in console over a service whose lists live in `lists` (by path),
// which carries out the first changing request and then drops its answer.
struct DroppingConsole {
    FakeService service;
    ControllerFixture fixture;
    QHash<QString, QJsonArray> lists;
    // What the service holds after it acted: path of the list -> its entries.
    QPair<QString, QJsonArray> afterWork;
    int changing = 0;

    DroppingConsole()
    {
        service.organizations = {fullOrganization(QStringLiteral("Nordwerk"))};
        lists.insert(QStringLiteral("/api/v1/organizations"), service.organizations);
        lists.insert(Base + QStringLiteral("/devices"),
                     QJsonArray{object({{"id", "d-1"}, {"name", "Kasse"}})});
        lists.insert(Base + QStringLiteral("/alert-events"),
                     QJsonArray{object({{"id", "a-1"}, {"status", "open"}, {"severity", "warning"}})});
        lists.insert(Base + QStringLiteral("/members"),
                     QJsonArray{object({{"id", "m-1"}, {"role_id", "r-2"}, {"status", "active"}})});
        lists.insert(Base + QStringLiteral("/roles"), QJsonArray{object({{"id", "r-2"}, {"key", "viewer"}})});
        lists.insert(Base + QStringLiteral("/report-schedules"),
                     QJsonArray{object({{"id", "s-1"}, {"is_enabled", true}})});
        lists.insert(Base + QStringLiteral("/devices/d-1/modules"),
                     QJsonArray{object({{"key", "system.cpu"}, {"name", "CPU"}, {"is_enabled", true}})});
        fixture.settings.saveServerAddress(QStringLiteral("https://monitor.nordwerk.example"));
        fixture.transport.fail = [this](const HttpRequest &request) -> std::optional<Failure> {
            if (request.method == "GET" || request.url.path().contains(QLatin1String("/auth/")))
                return std::nullopt;
            ++changing;
            lists.insert(afterWork.first, afterWork.second);
            return Failure::unknownOutcome();
        };
        fixture.transport.answer = [this](const HttpRequest &request) {
            const QString path = request.url.path();
            const bool series = path.endsWith(QLatin1String("/telemetry/series"));
            if (request.method != "GET" || (!lists.contains(path) && !series))
                return service.answer(request);
            const QJsonValue data = series ? QJsonValue(QJsonObject{{QStringLiteral("points"), QJsonArray()}})
                                           : QJsonValue(lists.value(path));
            HttpResponse response;
            response.status = 200;
            response.body = QJsonDocument(QJsonObject{{QStringLiteral("data"), data}}).toJson();
            return response;
        };
    }

    RootController &c() const { return *fixture.controller; }
    const Workspace &ws() const { return *fixture.controller->workspace()->current(); }
    bool signIn()
    {
        auto login = c().session()->login(QStringLiteral("anna@example.com"), QStringLiteral("geheim"));
        return awaitTask(login).ok();
    }
    int gets(const QString &path) const
    {
        int count = 0;
        for (const HttpRequest &request : fixture.transport.sent)
            count += request.method == "GET" && request.url.path() == path;
        return count;
    }
};

template<typename T>
Result<void> outcome(QCoro::Task<Result<T>> task)
{
    const Result<T> result = awaitTask(std::move(task));
    return result.ok() ? Result<void>() : Result<void>(result.failure());
}

using Act = std::function<Result<void>(RootController &, const Workspace &)>;
using Read = std::function<QJsonValue(const Workspace &)>;

struct Row {
    Act act;
    QString list; // path of the list the action touched
    QJsonArray after; // what the service holds there once it acted
    Read shown; // that list as the Workspace shows it
};

QHash<QString, Row> rows()
{
    const auto member = [](QJsonArray Workspace::*list) {
        return [list](const Workspace &w) { return QJsonValue(w.*list); };
    };
    QHash<QString, Row> out;
    out.insert(QStringLiteral("acknowledge"),
               {[](RootController &c, const Workspace &w) {
                    return outcome(c.alerts()->acknowledge(w.alerts.first().toObject()));
                },
                Base + QStringLiteral("/alert-events"),
                QJsonArray{object({{"id", "a-1"}, {"status", "acknowledged"}, {"severity", "warning"}})},
                member(&Workspace::alerts)});
    out.insert(QStringLiteral("generate report"),
               {[](RootController &c, const Workspace &) {
                    return outcome(
                        c.reports()->generate(JsonBody{{QStringLiteral("title"), QStringLiteral("Monat")}}));
                },
                Base + QStringLiteral("/reports"),
                QJsonArray{object({{"id", "r-1"}, {"status", "completed"}})}, member(&Workspace::reports)});
    out.insert(QStringLiteral("remote action"),
               {[](RootController &c, const Workspace &) {
                    return outcome(c.remoteActions()->create(
                        JsonBody{{QStringLiteral("action_type"), QStringLiteral("agent.restart")}}));
                },
                Base + QStringLiteral("/remote-actions"),
                QJsonArray{object({{"id", "ra-1"}, {"status", "queued"}})},
                member(&Workspace::remoteActions)});
    out.insert(QStringLiteral("registration code"),
               {[](RootController &c, const Workspace &) {
                    return outcome(c.devices()->createRegistrationCode(QStringLiteral("Kasse 3")));
                },
                Base + QStringLiteral("/agent-registration-codes"),
                QJsonArray{object({{"id", "rc-1"}, {"status", "pending"}})},
                member(&Workspace::registrationCodes)});
    out.insert(QStringLiteral("invite"),
               {[](RootController &c, const Workspace &) {
                    return outcome(c.organization()->inviteMember(QStringLiteral("neu@example.test"),
                                                                  QStringLiteral("r-2")));
                },
                Base + QStringLiteral("/invitations"),
                QJsonArray{object({{"id", "i-1"}, {"status", "pending"}})}, member(&Workspace::invitations)});
    out.insert(QStringLiteral("remove member"),
               {[](RootController &c, const Workspace &) {
                    return outcome(c.organization()->removeMember(QStringLiteral("m-1")));
                },
                Base + QStringLiteral("/members"), QJsonArray{}, member(&Workspace::members)});
    out.insert(QStringLiteral("schedule toggle"),
               {[](RootController &c, const Workspace &w) {
                    return outcome(c.reports()->toggleSchedule(w.reportSchedules.first().toObject()));
                },
                Base + QStringLiteral("/report-schedules"),
                QJsonArray{object({{"id", "s-1"}, {"is_enabled", false}})},
                member(&Workspace::reportSchedules)});
    out.insert(QStringLiteral("module toggle"),
               {[](RootController &c, const Workspace &w) {
                    return outcome(c.devices()->toggleModule(
                        w.modulesOf(QStringLiteral("d-1")).first().toObject(), false));
                },
                Base + QStringLiteral("/devices/d-1/modules"),
                QJsonArray{object({{"key", "system.cpu"}, {"name", "CPU"}, {"is_enabled", false}})},
                [](const Workspace &w) { return QJsonValue(w.modulesOf(QStringLiteral("d-1"))); }});
    out.insert(QStringLiteral("rename"),
               {[](RootController &c, const Workspace &) {
                    return outcome(c.organization()->rename(QStringLiteral("Nordwerk Süd")));
                },
                QStringLiteral("/api/v1/organizations"),
                QJsonArray{fullOrganization(QStringLiteral("Nordwerk Süd"))},
                [](const Workspace &w) { return QJsonValue(QJsonArray{w.organization}); }});
    return out;
}

} // namespace

class TestUnknownOutcome : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void listIsReadAgain_data()
    {
        QTest::addColumn<QString>("name");
        QStringList names = rows().keys();
        names.sort();
        for (const QString &name : names)
            QTest::newRow(qPrintable(name)) << name;
    }

    void listIsReadAgain()
    {
        QFETCH(QString, name);
        const Row row = rows().value(name);
        DroppingConsole console;
        QVERIFY(console.signIn());
        console.afterWork = {row.list, row.after};
        const int loadedUsers = console.gets(QStringLiteral("/api/v1/users/me"));
        const int readBefore = console.gets(row.list);

        const Result<void> result = row.act(console.c(), console.ws());

        QVERIFY(!result.ok());
        QVERIFY(result.failure().outcomeUnknown);
        QCOMPARE(console.changing, 1);
        QCOMPARE(console.c().toasts()->error(), Failure::unknownOutcome().message);
        QVERIFY(console.c().toasts()->message().isEmpty());
        // Only the touched list was read again, before the action returned.
        QCOMPARE(console.gets(row.list), readBefore + 1);
        QCOMPARE(console.gets(QStringLiteral("/api/v1/users/me")), loadedUsers);
        QCOMPARE(row.shown(console.ws()), QJsonValue(row.after));
    }

    // Any other failure leaves the lists alone: the service did not act.
    void knownFailureReadsNothing()
    {
        DroppingConsole console;
        QVERIFY(console.signIn());
        console.fixture.transport.fail = [](const HttpRequest &request) -> std::optional<Failure> {
            if (request.method == "GET" || request.url.path().contains(QLatin1String("/auth/")))
                return std::nullopt;
            return Failure::transport(QStringLiteral("Der Server ist nicht erreichbar."));
        };
        const int sent = console.fixture.transport.sent.size();
        const WorkspacePtr before = console.c().workspace()->current();
        QVERIFY(!awaitTask(console.c().alerts()->acknowledge(console.ws().alerts.first().toObject())).ok());
        QCOMPARE(console.fixture.transport.sent.size(), sent + 1);
        QCOMPARE(console.c().workspace()->current(), before);
        QCOMPARE(console.c().toasts()->error(), QStringLiteral("Der Server ist nicht erreichbar."));
    }
};

QTEST_GUILESS_MAIN(TestUnknownOutcome)
#include "tst_unknownoutcome.moc"
