// bench-links: tessivo_host
// Loading an organisation of 200 devices (five two-hour series of 1000 points
// each) from the reference service, against the floor: fetching the same
// URLs through the same transport all at once and throwing the bodies away.
// Prints both times and their ratio (target: loader within 1.3 times the
// floor), and the Workspace's heap use against the JSON bytes received
// (target: no larger).
#include "AwaitTask.h"
#include "MemoryCredentialStore.h"
#include "ReferenceService.h"
#include "host/NetworkHttpTransport.h"
#include "service/ApiClient.h"
#include "service/Records.h"
#include "service/TokenStore.h"
#include "service/WorkspaceLoader.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

constexpr int DeviceCount = 200;
constexpr int Runs = 3;

// Passes every request on and counts the answer bytes.
class CountingTransport : public HttpTransport
{
public:
    explicit CountingTransport(HttpTransport &inner) : m_inner(inner) { }
    qint64 bytes = 0;
    int requests = 0;

    QCoro::Task<Result<HttpResponse>> send(HttpRequest request) override
    {
        ++requests;
        auto answer = m_inner.send(std::move(request));
        Result<HttpResponse> result = co_await answer;
        if (result.ok())
            bytes += result->body.size();
        co_return result;
    }

private:
    HttpTransport &m_inner;
};

qint64 heapInUse()
{
#if defined(__GLIBC__)
    return qint64(mallinfo2().uordblks);
#else
    return -1;
#endif
}

// Every URL the loader fetches for the organisation, built the same way.
QList<QUrl> loaderUrls(const QString &baseUrl, const QString &organizationId, const QJsonArray &devices)
{
    const QString api = baseUrl + QLatin1StringView("/api/v1");
    const QString org = api + QLatin1StringView("/organizations/") + organizationId;
    QList<QUrl> urls{QUrl(api + "/users/me"), QUrl(api + "/organizations")};
    for (const char *list :
         {"/devices", "/alert-events?limit=200", "/members", "/invitations", "/roles", "/reports?limit=200",
          "/report-schedules", "/remote-actions?limit=200", "/agent-registration-codes"})
        urls.append(QUrl(org + QLatin1StringView(list)));
    for (const char *suffix : {"/telemetry/latest", "/telemetry/snapshots", "/modules"})
        for (const QJsonValue &device : devices)
            urls.append(QUrl(org + "/devices/" + Records::id(device.toObject()) + QLatin1StringView(suffix)));
    for (const QJsonValue &device : devices) {
        const qint64 end = QDateTime::currentMSecsSinceEpoch();
        for (const QString &key : WorkspaceLoader::seriesMetricKeys())
            urls.append(
                QUrl(org + "/devices/" + Records::id(device.toObject()) + "/telemetry/series?"
                     + WorkspaceLoader::seriesQuery(key, end - WorkspaceLoader::SeriesWindowMs, end)));
    }
    return urls;
}

QCoro::Task<int> fetchAllAtOnce(HttpTransport &transport, QList<QUrl> urls, QString accessToken)
{
    std::vector<QCoro::Task<Result<HttpResponse>>> running;
    running.reserve(std::size_t(urls.size()));
    for (const QUrl &url : std::as_const(urls)) {
        HttpRequest request;
        request.url = url;
        request.headers
            = {{"Accept", "application/json"}, {"Authorization", "Bearer " + accessToken.toUtf8()}};
        running.push_back(transport.send(std::move(request)));
    }
    int failures = 0;
    for (auto &task : running) {
        const Result<HttpResponse> answer = co_await task;
        failures += !answer.ok() || answer->status != 200;
    }
    co_return failures;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ReferenceService service({"--devices", QString::number(DeviceCount), "--points", "1000"});
    if (!service.isReady()) {
        std::fprintf(stderr, "reference service: %s\n", qPrintable(service.errorString()));
        return 1;
    }

    NetworkHttpTransport network;
    CountingTransport transport(network);
    MemoryCredentialStore credentials;
    TokenStore tokens(credentials);
    auto client = ApiClient::create(service.baseUrl(), transport, tokens).value();
    if (!awaitTask(client->login(ReferenceAccounts::ownerEmail, ReferenceAccounts::ownerPassword)).ok()) {
        std::fprintf(stderr, "sign-in failed\n");
        return 1;
    }
    const QString org = QString::fromUtf8(ReferenceAccounts::mainOrganizationId);

    // Warm-up: connections, caches and the heap's own bookkeeping.
    std::optional<Workspace> warm = awaitTask(client->loadWorkspace(org)).value();
    const QJsonArray devices = warm->devices;
    warm.reset();

    std::vector<double> loaderMs, floorMs;
    qint64 jsonBytes = 0, workspaceBytes = 0;
    int requests = 0;
    qsizetype points = 0;
    for (int run = 0; run < Runs; ++run) {
        // Floor first and loader second in even runs, the other way round in odd ones.
        for (int turn = 0; turn < 2; ++turn) {
            const bool loaderTurn = (turn == 1) == (run % 2 == 0);
            QElapsedTimer timer;
            if (loaderTurn) {
                transport.bytes = 0;
                transport.requests = 0;
                const qint64 heapBefore = heapInUse();
                timer.start();
                Result<Workspace> loaded = awaitTask(client->loadWorkspace(org));
                loaderMs.push_back(double(timer.nsecsElapsed()) / 1e6);
                if (!loaded.ok()) {
                    std::fprintf(stderr, "load failed: %s\n", qPrintable(loaded.failure().message));
                    return 1;
                }
                workspaceBytes = heapInUse() - heapBefore;
                jsonBytes = transport.bytes;
                requests = transport.requests;
                points = 0;
                for (const DeviceSeries &series : std::as_const(loaded->series))
                    for (const SeriesList &list : series)
                        points += list.size();
            } else {
                const QList<QUrl> urls = loaderUrls(service.baseUrl(), org, devices);
                timer.start();
                const int failures = awaitTask(fetchAllAtOnce(transport, urls, *client->accessToken()));
                floorMs.push_back(double(timer.nsecsElapsed()) / 1e6);
                if (failures) {
                    std::fprintf(stderr, "%d floor requests failed\n", failures);
                    return 1;
                }
            }
        }
    }

    const double loader = median(loaderMs), floor = median(floorMs);
    std::printf("devices %d, requests %d, series points %lld, JSON received %.1f MB\n", DeviceCount, requests,
                static_cast<long long>(points), double(jsonBytes) / 1e6);
    std::printf("loader  %8.1f ms (median of %d)\n", loader, Runs);
    std::printf("floor   %8.1f ms (same URLs at once, bodies dropped)\n", floor);
    std::printf("ratio   %8.2f  (target <= 1.30)\n", loader / floor);
    if (workspaceBytes >= 0)
        std::printf("workspace heap %.1f MB vs JSON %.1f MB: ratio %.2f (target <= 1.00)\n",
                    double(workspaceBytes) / 1e6, double(jsonBytes) / 1e6,
                    double(workspaceBytes) / double(jsonBytes));
    else
        std::printf("workspace heap: not measurable on this platform; series points alone %.1f MB\n",
                    double(points) * double(sizeof(SeriesPoint)) / 1e6);
    return 0;
}
