// bench-links: tessivo_host bench_support
// Loading a large organisation against the wire. The reference service's
// answers for D devices with five two-hour series of P points each are
// recorded once and then served from memory (a replay server, keep-alive,
// a thread per connection). Alternating runs time the loader against curl
// fetching the same URLs over 6 keep-alive connections, and the same URLs
// fetched all at once through the console's own transport with the bodies
// dropped. Targets: loader at most 2x curl; Workspace heap at most 0.2x the
// JSON received; resident growth after a load at most 1.3x the Workspace's
// heap.
//
//   bench_workspaceloader [devices=200] [points=1000] [runs=7]
#include "AwaitTask.h"
#include "MemoryCredentialStore.h"
#include "ProcessMemory.h"
#include "ReferenceService.h"
#include "ReplayServer.h"
#include "host/NetworkHttpTransport.h"
#include "service/ApiClient.h"
#include "service/Records.h"
#include "service/TokenStore.h"
#include "service/WorkspaceLoader.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMap>
#include <QProcess>
#include <QSocketNotifier>
#include <QTemporaryFile>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <unistd.h>
#include <vector>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// Passes every request on and counts the answer bytes.
class CountingTransport : public HttpTransport
{
public:
    explicit CountingTransport(HttpTransport &inner) : m_inner(inner) { }
    qint64 bytes = 0;
    int requests = 0;
    QMap<QString, qint64> bytesByKind;

    QCoro::Task<Result<HttpResponse>> send(HttpRequest request) override
    {
        ++requests;
        const QString kind = answerKind(request.url.path());
        auto answer = m_inner.send(std::move(request));
        Result<HttpResponse> result = co_await answer;
        if (result.ok()) {
            bytes += result->body.size();
            bytesByKind[kind] += result->body.size();
        }
        co_return result;
    }

    // The Workspace member an answer fills, by its path.
    static QString answerKind(const QString &path)
    {
        for (const char *suffix :
             {"/telemetry/series", "/telemetry/latest", "/telemetry/snapshots", "/modules"})
            if (path.endsWith(QLatin1StringView(suffix)))
                return QString::fromLatin1(suffix).section(QLatin1Char('/'), -1);
        if (path.endsWith(QLatin1StringView("/devices")))
            return QStringLiteral("devices");
        return QStringLiteral("other lists");
    }

private:
    HttpTransport &m_inner;
};

qint64 heapInUse();

// What a per-device map would hold as Qt's JSON (as the loader kept it
// before): each distinct list built once, shared lists shared.
qint64 heapAsQtJson(const QHash<QString, RecordList> &map)
{
    const qint64 before = heapInUse();
    QHash<QString, QJsonArray> asQt;
    QList<std::pair<RecordList, QJsonArray>> built;
    for (auto it = map.begin(); it != map.end(); ++it) {
        auto known = std::find_if(built.begin(), built.end(),
                                  [&](const auto &entry) { return entry.first.isSharedWith(it.value()); });
        if (known == built.end())
            known = built.insert(built.end(), {it.value(), it.value().toJson()});
        asQt.insert(it.key(), known->second);
    }
    return heapInUse() - before;
}

struct KindHeap {
    QString kind;
    qint64 heap = 0;
    qint64 asQtJson = -1;
};

// The heap each kind of member holds, found by dropping the members one by
// one from a Workspace that nobody else shares.
QList<KindHeap> heapByKind(Workspace &w)
{
    QList<KindHeap> out;
    auto drop = [&](const char *kind, auto &member, qint64 asQtJson = -1) {
        const qint64 before = heapInUse();
        member = {};
        out.append({QString::fromLatin1(kind), before - heapInUse(), asQtJson});
    };
    drop("series", w.series);
    drop("latest", w.metrics, heapAsQtJson(w.metrics));
    drop("snapshots", w.snapshots, heapAsQtJson(w.snapshots));
    drop("snapshot columns", w.snapshotColumns);
    drop("modules", w.modules, heapAsQtJson(w.modules));
    drop("devices", w.devices);
    qint64 rest = 0;
    for (auto *list : {&w.organizations, &w.alerts, &w.members, &w.invitations, &w.roles, &w.reports,
                       &w.reportSchedules, &w.remoteActions, &w.registrationCodes}) {
        const qint64 before = heapInUse();
        *list = {};
        rest += before - heapInUse();
    }
    out.append({QStringLiteral("other lists"), rest, -1});
    return out;
}

qint64 heapInUse()
{
#if defined(__GLIBC__)
    return qint64(mallinfo2().uordblks);
#else
    return -1;
#endif
}

void trimHeap()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

// Every path (under /api/v1, with query) the loader fetches for the
// organisation, built the same way.
QStringList loaderPaths(const QString &organizationId, const QJsonArray &devices)
{
    const QString org = QLatin1StringView("/organizations/") + organizationId;
    QStringList paths{QStringLiteral("/users/me"), QStringLiteral("/organizations")};
    for (const char *list :
         {"/devices", "/alert-events?limit=200", "/members", "/invitations", "/roles", "/reports?limit=200",
          "/report-schedules", "/remote-actions?limit=200", "/agent-registration-codes"})
        paths.append(org + QLatin1StringView(list));
    for (const char *suffix : {"/telemetry/latest", "/telemetry/snapshots", "/modules"})
        for (const QJsonValue &device : devices)
            paths.append(org + "/devices/" + Records::id(device.toObject()) + QLatin1StringView(suffix));
    for (const QJsonValue &device : devices) {
        const qint64 end = QDateTime::currentMSecsSinceEpoch();
        for (const QString &key : WorkspaceLoader::seriesMetricKeys())
            paths.append(org + "/devices/" + Records::id(device.toObject()) + "/telemetry/series?"
                         + WorkspaceLoader::seriesQuery(key, end - WorkspaceLoader::SeriesWindowMs, end));
    }
    return paths;
}

HttpRequest getRequest(const QString &url, const QString &accessToken)
{
    HttpRequest request;
    request.url = QUrl(url);
    request.headers = {{"Accept", "application/json"}, {"Authorization", "Bearer " + accessToken.toUtf8()}};
    return request;
}

QCoro::Task<int> fetchAllAtOnce(HttpTransport &transport, QStringList urls, QString accessToken,
                                ReplayServer *recorder)
{
    std::vector<QCoro::Task<Result<HttpResponse>>> running;
    running.reserve(std::size_t(urls.size()));
    for (const QString &url : std::as_const(urls))
        running.push_back(transport.send(getRequest(url, accessToken)));
    int failures = 0;
    for (std::size_t i = 0; i < running.size(); ++i) {
        const Result<HttpResponse> answer = co_await running[i];
        failures += !answer.ok() || answer->status != 200;
        if (recorder && answer.ok()) {
            const QString path = urls.at(qsizetype(i)).section(QStringLiteral("/api/v1"), 1);
            recorder->record("GET", QStringLiteral("/api/v1") + path, {answer->status, answer->body});
        }
    }
    co_return failures;
}

// Sorts its own copy. The list must not be empty, as at() would throw.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

QStringList withBase(const QString &base, const QStringList &paths)
{
    QStringList urls;
    for (const QString &path : paths)
        urls.append(base + QLatin1StringView("/api/v1") + path);
    return urls;
}

// The replay server's own process (`--serve FILE`): serves the answers
// saved in FILE, writes its port, and when its standard input closes writes
// what it counted and ends. Apart from the loader, so that the loader's heap
// and resident size hold nothing of the server's.
int serve(QCoreApplication &app, const QString &answers)
{
    ReplayServer replay;
    if (!replay.load(answers) || !replay.start())
        return 1;
    std::printf("%s\n", qPrintable(replay.baseUrl()));
    std::fflush(stdout);
    QSocketNotifier input(0, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char byte;
        if (::read(0, &byte, 1) > 0)
            return;
        std::printf("%d %d\n", replay.connections(), replay.unknownRequests());
        std::fflush(stdout);
        app.quit();
    });
    return app.exec();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.value(1) == QLatin1StringView("--serve"))
        return serve(app, args.value(2));
    const int deviceCount = args.value(1, QStringLiteral("200")).toInt();
    const int pointCount = args.value(2, QStringLiteral("1000")).toInt();
    const int runs = args.value(3, QStringLiteral("7")).toInt();
    const QString org = QString::fromUtf8(ReferenceAccounts::mainOrganizationId);

    NetworkHttpTransport network;
    CountingTransport transport(network);
    // Recorded here, served by a process of its own.
    auto recording = std::make_unique<ReplayServer>();
    QStringList paths;
    {
        ReferenceService service(
            {"--quiet", "--devices", QString::number(deviceCount), "--points", QString::number(pointCount)});
        if (!service.isReady()) {
            std::fprintf(stderr, "reference service: %s\n", qPrintable(service.errorString()));
            return 1;
        }
        MemoryCredentialStore credentials;
        TokenStore tokens(credentials);
        auto client = ApiClient::create(service.baseUrl(), transport, tokens).value();
        const Result<LoginResult> login
            = awaitTask(client->login(ReferenceAccounts::ownerEmail, ReferenceAccounts::ownerPassword));
        if (!login.ok()) {
            std::fprintf(stderr, "sign-in failed\n");
            return 1;
        }
        recording->record(
            "POST", QStringLiteral("/api/v1/auth/login"),
            {200, R"({"data":{"access_token":"replay","refresh_token":"replay","expires_in":900}})"});
        const QJsonArray devices
            = awaitTask(client->request(QLatin1StringView("/organizations/") + org + "/devices"))
                  .value()
                  .toArray();
        paths = loaderPaths(org, devices);
        const int failures = awaitTask(fetchAllAtOnce(transport, withBase(service.baseUrl(), paths),
                                                      *client->accessToken(), recording.get()));
        if (failures) {
            std::fprintf(stderr, "%d requests failed while recording\n", failures);
            return 1;
        }
    }
    QTemporaryFile answers;
    if (!answers.open() || !recording->save(answers.fileName())) {
        std::fprintf(stderr, "the recorded answers could not be saved\n");
        return 1;
    }
    recording.reset();
    QProcess server;
    server.start(app.applicationFilePath(), {QStringLiteral("--serve"), answers.fileName()});
    if (!server.waitForStarted() || !server.waitForReadyRead(60000)) {
        std::fprintf(stderr, "replay server did not start\n");
        return 1;
    }
    const QString replayUrl = QString::fromUtf8(server.readLine().trimmed());

    MemoryCredentialStore credentials;
    TokenStore tokens(credentials);
    auto client = ApiClient::create(replayUrl, transport, tokens).value();
    if (!awaitTask(client->login(ReferenceAccounts::ownerEmail, ReferenceAccounts::ownerPassword)).ok()) {
        std::fprintf(stderr, "sign-in at the replay server failed\n");
        return 1;
    }
    const QStringList urls = withBase(replayUrl, paths);

    QTemporaryFile curlConfig;
    curlConfig.open();
    for (const QString &url : urls)
        curlConfig.write("url = \"" + url.toUtf8() + "\"\noutput = \"/dev/null\"\n");
    curlConfig.flush();
    const QStringList curlArguments{
        "-s", "--no-progress-meter",          "--parallel", "--parallel-max",
        "6",  "--parallel-immediate",         "-H",         "Accept: application/json",
        "-H", "Authorization: Bearer replay", "-K",         curlConfig.fileName()};

    // Memory of the first load, from a trimmed heap: what a user's process
    // holds once the organisation is shown.
    trimHeap();
    const qint64 heapBefore = heapInUse();
    const qint64 residentBeforeKb = ProcessMemory::residentKb();
    const qint64 anonBeforeKb = ProcessMemory::statusKb("RssAnon");
    std::optional<Workspace> held = awaitTask(client->loadWorkspace(org)).value();
    const qint64 workspaceBytes = heapInUse() - heapBefore;
    // Read once the event loop has run a moment, as in a console that shows
    // the organisation: replies are deleted later and the loader hands the
    // freed memory back once they are.
    QElapsedTimer settling;
    settling.start();
    while (settling.elapsed() < 400)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    const qint64 residentAfterKb = ProcessMemory::residentKb();
    const qint64 anonGrowthKb = ProcessMemory::statusKb("RssAnon") - anonBeforeKb;
    const QList<KindHeap> workspaceByKind = heapByKind(*held);
    const qint64 heapOutsideWorkspace = heapInUse() - heapBefore;
    held.reset();

    // Warm-up of every contestant: connections, caches, the heap's own bookkeeping.
    awaitTask(client->loadWorkspace(org)).value();
    QProcess::execute(QStringLiteral("curl"), curlArguments);

    std::vector<double> loaderMs, curlMs, transportMs;
    QMap<QString, qint64> jsonByKind;
    qint64 jsonBytes = 0;
    int requests = 0;
    qsizetype points = 0;
    for (int run = 0; run < runs; ++run) {
        for (int turn = 0; turn < 3; ++turn) {
            const int who = (turn + run) % 3; // the order turns round from run to run
            QElapsedTimer timer;
            timer.start();
            if (who == 0) {
                transport.bytes = 0;
                transport.bytesByKind.clear();
                transport.requests = 0;
                Result<Workspace> loaded = awaitTask(client->loadWorkspace(org));
                loaderMs.push_back(double(timer.nsecsElapsed()) / 1e6);
                if (!loaded.ok()) {
                    std::fprintf(stderr, "load failed: %s\n", qPrintable(loaded.failure().message));
                    return 1;
                }
                jsonBytes = transport.bytes;
                jsonByKind = transport.bytesByKind;
                requests = transport.requests;
                points = 0;
                for (const DeviceSeries &series : std::as_const(loaded->series))
                    for (const SeriesList &list : series)
                        points += list.size();
            } else if (who == 1) {
                if (QProcess::execute(QStringLiteral("curl"), curlArguments) != 0) {
                    std::fprintf(stderr, "curl failed\n");
                    return 1;
                }
                curlMs.push_back(double(timer.nsecsElapsed()) / 1e6);
            } else {
                const int failures
                    = awaitTask(fetchAllAtOnce(transport, urls, *client->accessToken(), nullptr));
                transportMs.push_back(double(timer.nsecsElapsed()) / 1e6);
                if (failures) {
                    std::fprintf(stderr, "%d transport requests failed\n", failures);
                    return 1;
                }
            }
        }
    }

    const double loader = median(loaderMs), curl = median(curlMs), own = median(transportMs);
    std::printf("devices %d, points per series %d, requests %d, series points %lld, JSON %.1f MB\n",
                deviceCount, pointCount, requests, static_cast<long long>(points), double(jsonBytes) / 1e6);
    server.closeWriteChannel();
    server.waitForReadyRead(10000);
    const QList<QByteArray> counted = server.readLine().trimmed().split(' ');
    server.waitForFinished(10000);
    std::printf("replay server (own process): %s connections, %s unknown requests\n",
                counted.value(0).constData(), counted.value(1).constData());
    std::printf("loader     %8.1f ms (median of %d; %.2f ms per device)\n", loader, runs,
                loader / deviceCount);
    std::printf("curl       %8.1f ms (same URLs, 6 keep-alive connections)\n", curl);
    std::printf("transport  %8.1f ms (same URLs at once, bodies dropped)\n", own);
    std::printf("ratio loader/curl      %6.2f  (target <= 2.00)\n", loader / curl);
    std::printf("ratio loader/transport %6.2f\n", loader / own);
    if (workspaceBytes >= 0) {
        std::printf(
            "workspace heap %.1f MB vs JSON %.1f MB: ratio %.3f (target <= 0.20); %.1f bytes per point\n",
            double(workspaceBytes) / 1e6, double(jsonBytes) / 1e6, double(workspaceBytes) / double(jsonBytes),
            double(workspaceBytes) / double(points));
        std::printf(
            "resident %.1f -> %.1f MiB after the load: growth %.2fx the Workspace heap (target <= 1.30)\n",
            double(residentBeforeKb) / 1024, double(residentAfterKb) / 1024,
            double(residentAfterKb - residentBeforeKb) * 1024 / double(workspaceBytes));
        // Of that growth, pages of no file (heap, stacks), as opposed to code
        // paged in by the first load.
        std::printf("  anonymous growth %.1f MiB: %.2fx the Workspace heap\n", double(anonGrowthKb) / 1024,
                    double(anonGrowthKb) * 1024 / double(workspaceBytes));
        std::printf("%-18s %10s %10s %7s %14s\n", "kind", "heap KB", "JSON KB", "ratio", "as Qt JSON KB");
        for (const KindHeap &k : workspaceByKind) {
            const qint64 json
                = jsonByKind.value(k.kind == QLatin1StringView("snapshot columns") ? QString() : k.kind);
            const QString ratio = json ? QString::number(double(k.heap) / double(json), 'f', 3) : QString();
            const QString asQt
                = k.asQtJson < 0 ? QString() : QString::number(double(k.asQtJson) / 1e3, 'f', 1);
            std::printf("%-18s %10.1f %10.1f %7s %14s\n", qPrintable(k.kind), double(k.heap) / 1e3,
                        double(json) / 1e3, qPrintable(ratio), qPrintable(asQt));
        }
        // Outside the members: the client's connections and threads.
        std::printf("%-18s %10.1f\n", "outside members", double(heapOutsideWorkspace) / 1e3);
        const qint64 members = workspaceBytes - heapOutsideWorkspace;
        std::printf("members alone %.1f MB: ratio %.3f to the JSON\n", double(members) / 1e6,
                    double(members) / double(jsonBytes));
    }
    return 0;
}
