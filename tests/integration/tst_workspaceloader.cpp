// test-links: tessivo_host
// The workspace loader against the reference service: which requests go out
// in which stage, permission gating, failures and the series window.
#include "AwaitTask.h"
#include "MemoryCredentialStore.h"
#include "ReferenceService.h"
#include "host/NetworkHttpTransport.h"
#include "service/ApiClient.h"
#include "service/Records.h"
#include "service/TokenStore.h"
#include "service/WorkspaceLoader.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QUrlQuery>

namespace {

// The part of a logged path after the organisation, with device ids
// replaced by "{device}" and the series query cut off.
QString shape(const QString &path)
{
    // Both patterns stop at a slash or a question mark, so an id is replaced whole while the rest
    // of the path and its query survive. They are static so that they compile once for all log
    // entries.
    static const QRegularExpression organization(QStringLiteral("^/api/v1/organizations/[^/?]+"));
    static const QRegularExpression device(QStringLiteral("/devices/[^/?]+"));
    QString out = path;
    // The trailing slash decides the case. "/api/v1/organizations/abc/devices" becomes
    // "{P}/devices", while the plain list "/api/v1/organizations" does not match and only loses
    // its prefix, giving "/organizations"; "/users/me" takes the same way.
    if (path.startsWith(QLatin1StringView("/api/v1/organizations/")))
        out.replace(organization, QStringLiteral("{P}"));
    else
        out.remove(0, int(qstrlen("/api/v1")));
    // Needs a slash after "devices", so the device list itself stays "{P}/devices" and cannot be
    // confused with a request for one device.
    out.replace(device, QStringLiteral("/devices/{device}"));
    const qsizetype query = out.indexOf(QLatin1StringView("/telemetry/series?"));
    // The series query holds a metric key and clock times that differ between requests. Other
    // queries stay, which is why "?limit=200" appears in the expected shapes.
    if (query >= 0)
        out.truncate(query + qsizetype(qstrlen("/telemetry/series")));
    return out;
}

// Describes one stage of the load as a slice of the log. Requests within a stage may be logged in
// any order, so the slice is sorted, and the lists it is compared with must be written in sorted
// order too: "report-schedules" comes before "reports" because '-' sorts before 's'.
QStringList shapes(const QList<LoggedRequest> &log, qsizetype from, qsizetype count)
{
    QStringList out;
    // A log that is too short yields a shorter list, so the caller's comparison fails with a
    // readable difference instead of reading past the end.
    for (qsizetype i = from; i < from + count && i < log.size(); ++i)
        out.append(shape(log.at(i).path));
    out.sort();
    return out;
}

// The expected shapes of a stage that sends the same kind of request for every device. Equal
// entries need no sorting to match shapes().
QStringList repeated(const QString &text, int times)
{
    QStringList out;
    for (int i = 0; i < times; ++i)
        out.append(text);
    return out;
}

} // namespace

// Each test calls start() for a fresh service and a signed-in client, runs load(), then checks
// both the resulting workspace and the requests the service logged. The transport and the token
// store are members that last across tests; the service and the client are replaced each time.
class TestWorkspaceLoader : public QObject
{
    Q_OBJECT

    std::unique_ptr<ReferenceService> service;
    NetworkHttpTransport transport;
    MemoryCredentialStore credentials;
    // Built from the credential store, so it has to be declared after it.
    TokenStore tokens{credentials};
    std::shared_ptr<ApiClient> client;

    void start(const char *email, const char *password, const QStringList &arguments = {})
    {
        service = std::make_unique<ReferenceService>(arguments);
        QVERIFY2(service->isReady(), qPrintable(service->errorString()));
        auto made = ApiClient::create(service->baseUrl(), transport, tokens);
        QVERIFY(made.ok());
        client = made.value();
        const auto login = awaitTask(client->login(QString::fromUtf8(email), QString::fromUtf8(password)));
        QVERIFY(login.ok());
        // Drops the sign-in from the log, so that index 0 and all request counts below begin with
        // the load itself.
        service->resetLog();
    }

    // Blocks on a local event loop until the load has ended, so callers may pass a progress
    // callback that captures their locals by reference. Without an organisation id the loader
    // chooses one itself.
    Result<Workspace> load(const std::optional<QString> &organizationId, LoadProgress progress = {})
    {
        return awaitTask(client->loadWorkspace(organizationId, std::move(progress)));
    }

private slots:
    void cleanup()
    {
        // Qt Test runs this after every test and every data row, failed ones included. The client
        // goes first, while the service it talks to still exists.
        client.reset();
        service.reset();
    }

    void fullLoadSendsEveryStageInOrder()
    {
        start(ReferenceAccounts::ownerEmail, ReferenceAccounts::ownerPassword);
        QList<QPair<int, int>> progress;
        const auto loaded
            = load(QString::fromUtf8(ReferenceAccounts::mainOrganizationId), [&](int done, int started) {
                  progress.append({done, started});
              });
        // The condition keeps failure() from being called on a successful result, even if the
        // macro evaluates its message when the check passes.
        QVERIFY2(loaded.ok(), loaded.ok() ? "" : qPrintable(loaded.failure().message));
        const Workspace &w = loaded.value();

        // 2 + 9 + 8 * 6 requests, stage after stage in the order the service saw them.
        const QList<LoggedRequest> log = service->requests();
        // Eight requests per device are latest, snapshots, modules and five series; with six
        // devices that makes 48, plus the 11 before them.
        QCOMPARE(log.size(), 59);
        for (const LoggedRequest &r : log)
            QCOMPARE(r.method, QStringLiteral("GET"));
        // The slices below follow one another without a gap: 0 to 1, 2 to 10, 11 to 16, 17 to 22,
        // 23 to 28 and 29 to 58. A request that slips into a neighbouring stage therefore breaks
        // two comparisons.
        QCOMPARE(shapes(log, 0, 2), (QStringList{"/organizations", "/users/me"}));
        QCOMPARE(shapes(log, 2, 9),
                 (QStringList{"{P}/agent-registration-codes", "{P}/alert-events?limit=200", "{P}/devices",
                              "{P}/invitations", "{P}/members", "{P}/remote-actions?limit=200",
                              "{P}/report-schedules", "{P}/reports?limit=200", "{P}/roles"}));
        QCOMPARE(shapes(log, 11, 6), repeated("{P}/devices/{device}/telemetry/latest", 6));
        QCOMPARE(shapes(log, 17, 6), repeated("{P}/devices/{device}/telemetry/snapshots", 6));
        QCOMPARE(shapes(log, 23, 6), repeated("{P}/devices/{device}/modules", 6));
        // Six devices times five metric keys, all in one stage, so series of different devices may
        // be mixed in the log.
        QCOMPARE(shapes(log, 29, 30), repeated("{P}/devices/{device}/telemetry/series", 30));

        QCOMPARE(Records::id(w.organization), QString::fromUtf8(ReferenceAccounts::mainOrganizationId));
        QCOMPARE(w.organizations.size(), 3);
        QCOMPARE(w.user.value("email").toString(), QString::fromUtf8(ReferenceAccounts::ownerEmail));
        QCOMPARE(w.devices.size(), 6);
        QVERIFY(!w.members.isEmpty());
        QVERIFY(!w.invitations.isEmpty());
        QVERIFY(!w.registrationCodes.isEmpty());
        for (const QJsonValue &device : w.devices) {
            const QString id = Records::id(device.toObject());
            // Tests for the entry and not for its content, because a device without data must have
            // one as well.
            QVERIFY(w.metrics.contains(id));
            QVERIFY(w.snapshots.contains(id));
            QVERIFY(w.modules.contains(id));
            // Together with the loop over the expected keys, the size rules out extra series as
            // well as missing ones.
            QCOMPARE(w.series.value(id).size(), 5);
            for (const QString &key : WorkspaceLoader::seriesMetricKeys())
                QVERIFY(w.series.value(id).contains(key));
        }
        // An online device has points, in time order, inside the two hours.
        const QString online = Records::id(w.devices.first().toObject());
        const SeriesList cpu = w.seriesOf(online, QString(MetricKey::CpuUtilization));
        QVERIFY(!cpu.isEmpty());
        // Compares neighbours from the second point on; equal timestamps are allowed.
        for (qsizetype i = 1; i < cpu.size(); ++i)
            QVERIFY(cpu.at(i - 1).observedAtMs <= cpu.at(i).observedAtMs);
        // The device that never connected has empty lists, not missing ones.
        const QString never = Records::id(w.devices.at(5).toObject());
        // The loop above has already found an entry for this device, so an empty result here means
        // an empty list.
        QVERIFY(w.metricsOf(never).isEmpty());
        QVERIFY(w.seriesOf(never, QString(MetricKey::CpuUtilization)).isEmpty());

        QVERIFY(!progress.isEmpty());
        // At the end every started request is also done. Before that the pairs may repeat but
        // neither number may fall, so a progress display never jumps back.
        QCOMPARE(progress.last(), qMakePair(59, 59));
        for (qsizetype i = 1; i < progress.size(); ++i) {
            QVERIFY(progress.at(i).first >= progress.at(i - 1).first);
            QVERIFY(progress.at(i).second >= progress.at(i - 1).second);
        }
    }

    void seriesQueriesCoverTwoHoursPerDevice()
    {
        start(ReferenceAccounts::ownerEmail, ReferenceAccounts::ownerPassword);
        QVERIFY(load(std::nullopt).ok());
        const QList<LoggedRequest> series = service->requests("GET", "/telemetry/series?");
        QCOMPARE(series.size(), 30);

        // Captures the metric key, the start and the end. Colons arrive percent-encoded as %3A,
        // times need milliseconds and a Z, and the closing $ together with the fixed order rejects
        // any additional parameter after the limit.
        static const QRegularExpression form(QStringLiteral(
            R"(/telemetry/series\?metric_key=([a-z_.]+)&starts_at=(\d{4}-\d\d-\d\dT\d\d%3A\d\d%3A\d\d\.\d{3}Z))"
            R"(&ends_at=(\d{4}-\d\d-\d\dT\d\d%3A\d\d%3A\d\d\.\d{3}Z)&resolution=raw&limit=1000$)"));
        // Keys are kept in a list, so that a metric requested twice for one device shows up as a
        // duplicate. Start times go into a set, where equal ones collapse to a single entry.
        QHash<QString, QStringList> keysPerDevice;
        QHash<QString, QSet<QString>> windowsPerDevice;
        for (const LoggedRequest &r : series) {
            const auto match = form.match(r.path);
            QVERIFY2(match.hasMatch(), qPrintable(r.path));
            const auto start
                = Records::parseTimestamp(QUrl::fromPercentEncoding(match.captured(2).toLatin1()));
            const auto end = Records::parseTimestamp(QUrl::fromPercentEncoding(match.captured(3).toLatin1()));
            QVERIFY(start && end);
            // Exact to the millisecond, so both ends must come from the same clock reading.
            QCOMPARE(start->msecsTo(*end), WorkspaceLoader::SeriesWindowMs);
            // Splitting "/api/v1/organizations/{id}/devices/{device}/..." at the slashes gives an
            // empty field 0 before the leading slash, which puts the device id in field 6.
            const QString device = r.path.section(QLatin1Char('/'), 6, 6);
            keysPerDevice[device].append(match.captured(1));
            windowsPerDevice[device].insert(match.captured(2));
        }
        QCOMPARE(keysPerDevice.size(), 6);
        for (auto it = keysPerDevice.cbegin(); it != keysPerDevice.cend(); ++it) {
            // Sorted copies, since the order in which a device's series requests reach the service
            // is not part of the check.
            QStringList keys = it.value();
            QStringList expected = WorkspaceLoader::seriesMetricKeys();
            keys.sort();
            expected.sort();
            QCOMPARE(keys, expected);
            // One reading of the clock per device.
            QCOMPARE(windowsPerDevice.value(it.key()).size(), 1);
        }
    }

    // A list the account may not read is never requested and stays empty, and the load still
    // succeeds. Three of the nine lists fall away, which leaves 2 + 6 + 48 = 56 requests.
    void missingPermissionsSkipGatedLists()
    {
        start(ReferenceAccounts::operatorEmail, ReferenceAccounts::operatorPassword);
        const auto loaded = load(std::nullopt);
        QVERIFY(loaded.ok());
        QVERIFY(loaded->members.isEmpty());
        QVERIFY(loaded->invitations.isEmpty());
        QVERIFY(loaded->registrationCodes.isEmpty());
        QCOMPARE(service->requests().size(), 2 + 6 + 8 * 6);
        QVERIFY(service->requests("GET", "/members").isEmpty());
        QVERIFY(service->requests("GET", "/invitations").isEmpty());
        QVERIFY(service->requests("GET", "/agent-registration-codes").isEmpty());
    }

    void organizationWithoutDevicesStopsAfterItsLists()
    {
        // Anna is a viewer of Praxis Lindner, which has no devices.
        start(ReferenceAccounts::ownerEmail, ReferenceAccounts::ownerPassword);
        const auto loaded = load(QString::fromUtf8(ReferenceAccounts::emptyOrganizationId));
        QVERIFY(loaded.ok());
        QCOMPARE(Records::id(loaded->organization),
                 QString::fromUtf8(ReferenceAccounts::emptyOrganizationId));
        QVERIFY(loaded->devices.isEmpty());
        QVERIFY(loaded->metrics.isEmpty() && loaded->snapshots.isEmpty() && loaded->modules.isEmpty()
                && loaded->series.isEmpty());
        QCOMPARE(service->requests().size(), 2 + 6); // a viewer: no members, invitations or codes
        // The slash at the end matters: the device list "/devices" was requested, only requests
        // below a single device must be absent.
        QVERIFY(service->requests("GET", "/devices/").isEmpty());
    }

    void rememberedOrganizationFallsBackToTheFirst_data()
    {
        QTest::addColumn<QString>("remembered"); // empty: none
        QTest::newRow("none") << QString();
        // Has the form of an id but belongs to none of the account's organisations; the load must
        // fall back and not fail.
        QTest::newRow("unknown") << QStringLiteral("0c6f1a52-0000-0000-0000-000000000000");
    }
    void rememberedOrganizationFallsBackToTheFirst()
    {
        QFETCH(QString, remembered);
        start(ReferenceAccounts::ownerEmail, ReferenceAccounts::ownerPassword);
        // An empty column stands for no remembered id. The second branch names the optional type
        // because nullopt and a plain QString have no common type.
        const auto loaded = load(remembered.isEmpty() ? std::nullopt : std::optional<QString>(remembered));
        QVERIFY(loaded.ok());
        QCOMPARE(Records::id(loaded->organization), QString::fromUtf8(ReferenceAccounts::mainOrganizationId));
    }

    void accountWithoutOrganizationFails()
    {
        start(ReferenceAccounts::noOrganizationEmail, ReferenceAccounts::noOrganizationPassword);
        const auto loaded = load(std::nullopt);
        QVERIFY(!loaded.ok());
        QCOMPARE(loaded.failure().name(), QStringLiteral("NoOrganizationError"));
        QCOMPARE(loaded.failure().message,
                 QStringLiteral("Für dieses Konto ist noch keine Organisation eingerichtet."));
        // Only the organisation list and the account were requested; everything later needs an
        // organisation id in its path.
        QCOMPARE(service->requests().size(), 2);
    }

    void failingSnapshotsRequestEndsTheLoad()
    {
        start(ReferenceAccounts::ownerEmail, ReferenceAccounts::ownerPassword);
        // Set after the sign-in and aimed at one of the six snapshot requests. The body has the
        // service's error form, so the check below can tell that its message and the status reach
        // the caller unchanged.
        QVERIFY(service->setFaults(QJsonObject{
            {"rules",
             QJsonArray{QJsonObject{
                 {"path", "/devices/[^/]+/telemetry/snapshots$"},
                 {"kind", "status"},
                 {"status", 503},
                 {"content_type", "application/json"},
                 {"body", R"({"error":{"message":"Inventar nicht verfügbar.","code":"unavailable"}})"},
                 {"count", 1}}}}}));
        const auto loaded = load(std::nullopt);
        QVERIFY(!loaded.ok());
        QCOMPARE(loaded.failure().status, 503);
        QCOMPARE(loaded.failure().message, QStringLiteral("Inventar nicht verfügbar."));
        // The rest of the stage still goes out (its answers may arrive after the
        // failure on a slow machine); nothing after it does.
        QTRY_COMPARE(service->requests("GET", "/telemetry/snapshots").size(), 6);
        // Checked after the wait for all six snapshot requests, when a wrongly started next stage
        // has had time to show up in the log.
        QVERIFY(service->requests("GET", "/modules").isEmpty());
        QVERIFY(service->requests("GET", "/telemetry/series").isEmpty());
    }

    void firstFailureToArriveWins()
    {
        start(ReferenceAccounts::ownerEmail, ReferenceAccounts::ownerPassword);
        // The devices request goes out first but fails last.
        const auto failing = [](const char *path, int delayMs, const char *message) {
            return QJsonObject{{"path", path},
                               {"kind", "status"},
                               {"status", 500},
                               {"delay_ms", delayMs},
                               {"content_type", "application/json"},
                               {"body", QStringLiteral(R"({"error":{"message":"%1"}})").arg(message)}};
        };
        // The device list answers after 600 ms and the schedules at once. A loader that looked at
        // its answers in the order of sending would report "Geräte fehlen."; the delay must stay
        // well above the time the other answer takes.
        QVERIFY(service->setFaults(
            QJsonObject{{"rules",
                         QJsonArray{failing("/devices$", 600, "Geräte fehlen."),
                                    failing("/report-schedules$", 0, "Zeitpläne fehlen.")}}}));
        const auto loaded = load(std::nullopt);
        QVERIFY(!loaded.ok());
        QCOMPARE(loaded.failure().message, QStringLiteral("Zeitpläne fehlen."));
        QVERIFY(service->requests("GET", "/telemetry/").isEmpty());
    }

    void expiredTokenDuringTheLoadIsRenewedOnce()
    {
        start(ReferenceAccounts::ownerEmail, ReferenceAccounts::ownerPassword);
        // The client still holds the access token from start() and learns only from the refused
        // requests that it no longer counts.
        service->expireAccessTokens();
        const auto loaded = load(std::nullopt);
        QVERIFY(loaded.ok());
        QCOMPARE(service->requests("POST", "/auth/refresh").size(), 1);
        // The two requests of the first stage are refused and sent again, which adds two, and they
        // share a single refresh, which adds one: 62 in all. Later stages already use the new
        // token.
        QCOMPARE(service->requests().size(), 59 + 2 + 1);
    }
};

// Creates an application object without a GUI, which is enough for the event loops that
// awaitTask() runs. The moc include after it is needed because the Q_OBJECT class is defined in a
// source file.
QTEST_GUILESS_MAIN(TestWorkspaceLoader)
#include "tst_workspaceloader.moc"
