/*
 * Decides from the page, the window and the tick count which reads are due, each pairing a request
 * path with the part of the workspace it fills.
 */
#include "app/core/DeviceRefresher.h"

#include "app/core/Navigation.h"
#include "app/core/SeriesRead.h"
#include "service/ApiClientSupport.h"
#include "service/WorkspaceLoader.h"

namespace {

// Both callables keep their own copy of the id, so an answer is stored under the device it was
// asked for.
WorkspaceRead telemetryRead(const QString &deviceId)
{
    return {QLatin1StringView("/devices/") + ApiClientSupport::segment(deviceId)
                + QLatin1StringView("/telemetry/latest"),
            [deviceId](const Workspace &ws) { return ws.metricsOf(deviceId); },
            [deviceId](Workspace &ws, const QJsonArray &points) { ws.metrics.insert(deviceId, points); }};
}

} // namespace

DeviceRefresher::DeviceRefresher(WorkspaceStore &store, const Navigation &navigation, QObject *parent)
    : WorkspacePoller(store, parent), m_navigation(navigation)
{
}

// With a device shown, ticks 1 to 3 ask for telemetry alone, and tick 4 adds the series and the
// devices list.
QList<WorkspaceRead> DeviceRefresher::readsFor(const Workspace &, int tick) const
{
    QList<WorkspaceRead> reads;
    const QString shown = m_windowShown && m_navigation.page() == Pages::Page::Devices
        ? m_navigation.effectiveDeviceId()
        : QString();
    if (!shown.isEmpty())
        reads.append(telemetryRead(shown));
    if (!shown.isEmpty() && tick % SeriesEvery == 0)
        for (const QString &key : WorkspaceLoader::seriesMetricKeys())
            reads.append(SeriesRead::extension(shown, key));
    if (tick % ListEvery == 0)
        reads.append(WorkspaceRead::list(QStringLiteral("/devices"), &Workspace::devices));
    return reads;
}
