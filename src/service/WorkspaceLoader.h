#pragma once

#include "service/ApiClient.h"
#include "service/Result.h"
#include "service/SeriesAnswer.h"
#include "service/Workspace.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

// Assembles the Workspace of one organisation in six stages of parallel
// requests: account and organisations; the organisation's lists; then per
// device the latest telemetry, the snapshots, the modules and the two-hour
// series. Within a stage every request goes out at once; the first failure to
// arrive fails the load (the rest still run to their end, unread) and later
// stages never start. Nothing is kept between loads.
namespace WorkspaceLoader {

// The lists of stage 2 that actions change.
enum class ChangedList {
    Alerts,
    Members,
    Invitations,
    Reports,
    ReportSchedules,
    RemoteActions,
    RegistrationCodes
};
// Such a list's path under the organisation and the Workspace member it fills.
struct OrganizationList {
    QString path;
    QJsonArray Workspace::*member;
};
OrganizationList organizationList(ChangedList list);

// The five series every device gets, in request order.
const QStringList &seriesMetricKeys();
// Length of the series window.
inline constexpr qint64 SeriesWindowMs = 2 * 60 * 60 * 1000;

QCoro::Task<Result<Workspace>> load(std::shared_ptr<ApiClient> client, std::optional<QString> organizationId,
                                    LoadProgress progress = {});

// The remembered organisation, or the first one; nullopt when there is none.
std::optional<QJsonObject> chooseOrganization(const QJsonArray &organizations,
                                              const std::optional<QString> &organizationId);

// "metric_key=…&starts_at=…&ends_at=…&resolution=raw&limit=1000", form-encoded.
QString seriesQuery(const QString &metricKey, qint64 startMs, qint64 endMs);

} // namespace WorkspaceLoader
