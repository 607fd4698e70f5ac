#include "app/core/SeriesRead.h"

#include "monitoring/PeriodicRun.h"
#include "service/ApiClient.h"
#include "service/ApiClientSupport.h"
#include "service/Logging.h"
#include "service/Records.h"
#include "service/SeriesAnswer.h"
#include "service/SeriesExtension.h"
#include "service/WorkspaceLoader.h"

#include <QDateTime>

namespace SeriesRead {

namespace {

QCoro::Task<WorkspaceRead::Outcome> readExtension(QPointer<WorkspaceStore> store,
                                                  std::shared_ptr<ApiClient> client, QString organizationId,
                                                  std::shared_ptr<const PeriodicRun> run, QString deviceId,
                                                  QString metricKey)
{
    using Outcome = WorkspaceRead::Outcome;
    if (!store)
        co_return Outcome::Stopped;
    const WorkspacePtr asked = store->current();
    if (!asked || Records::id(asked->organization) != organizationId)
        co_return Outcome::Stopped;
    // From just after the newest point held (the whole window when none is) up to now, as the loader asks.
    const qint64 endMs = QDateTime::currentMSecsSinceEpoch();
    const std::optional<qint64> newest = SeriesExtension::newestTimeMs(asked->seriesOf(deviceId, metricKey));
    const qint64 startMs = newest ? *newest + 1 : endMs - WorkspaceLoader::SeriesWindowMs;
    // Held points newer than this clock: nothing newer to ask for yet.
    if (startMs > endMs)
        co_return Outcome::Done;
    const QString path = QLatin1StringView("/organizations/") + ApiClientSupport::segment(organizationId)
        + QLatin1StringView("/devices/") + ApiClientSupport::segment(deviceId)
        + QLatin1StringView("/telemetry/series?") + WorkspaceLoader::seriesQuery(metricKey, startMs, endMs);
    QCoro::Task<Result<HttpResponse>> request = client->execute(path);
    const Result<HttpResponse> answer = co_await std::move(request);
    if (!store || run->stopped)
        co_return Outcome::Stopped;
    const Result<SeriesList> fresh
        = answer.ok() ? SeriesAnswer::decode(answer->body) : Result<SeriesList>(answer.failure());
    if (!fresh) {
        qCWarning(lcSession).noquote()
            << "extending the series" << metricKey << "failed:" << fresh.failure().message;
        co_return Outcome::Failed;
    }
    // Into the newest Workspace: a reload meanwhile may hold newer points already.
    const WorkspacePtr current = store->current();
    if (!current || Records::id(current->organization) != organizationId)
        co_return Outcome::Stopped;
    const SeriesList held = current->seriesOf(deviceId, metricKey);
    SeriesList merged = SeriesExtension::extended(held, fresh.value(), WorkspaceLoader::SeriesWindowMs);
    // Nothing new keeps the Workspace (nothing to redraw).
    if (merged.size() == held.size() && merged == held)
        co_return Outcome::Done;
    store->apply([&](const Workspace &newest) {
        Workspace next = newest;
        next.series[deviceId].insert(metricKey, std::move(merged));
        return next;
    });
    co_return Outcome::Done;
}

} // namespace

WorkspaceRead extension(QString deviceId, QString metricKey)
{
    WorkspaceRead read;
    read.path = QLatin1StringView("/devices/") + ApiClientSupport::segment(deviceId)
        + QLatin1StringView("/telemetry/series");
    read.reader = [deviceId, metricKey](QPointer<WorkspaceStore> store, std::shared_ptr<ApiClient> client,
                                        QString organizationId, std::shared_ptr<const PeriodicRun> run) {
        return readExtension(std::move(store), std::move(client), std::move(organizationId), std::move(run),
                             deviceId, metricKey);
    };
    return read;
}

} // namespace SeriesRead
