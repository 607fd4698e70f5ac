// bench-links: tessivo_app
// Main-thread cost of one follow-up poll's answers: 200 reports and 200
// remote actions as the service sends them, parsed and put into a Workspace
// of 200 devices (one record edit of this console replayed onto each, one
// status changed, so each answer replaces its list). The views' redraw that
// follows is the pages' cost (bench_pages), not counted here. Target: the
// median under one 60 Hz frame (16 ms). Prints the median per poll.
#include "app/core/WorkspaceRead.h"
#include "app/core/WorkspaceStore.h"
#include "service/Records.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

constexpr int Records200 = 200;
const QString Organization = QStringLiteral("org-1");

QJsonObject report(int i, const QString &status)
{
    return {{"id", QStringLiteral("report-%1").arg(i)},
            {"organization_id", Organization},
            {"kind", "device"},
            {"title", QStringLiteral("Gerätebericht %1").arg(i)},
            {"status", status},
            {"starts_at", "2026-01-01T00:00:00.000Z"},
            {"ends_at", "2026-01-08T00:00:00.000Z"},
            {"file_name", QStringLiteral("bericht-%1.pdf").arg(i)},
            {"file_size", 48213},
            {"checksum_sha256", QString(64, QLatin1Char('a'))},
            {"created_at", "2026-01-08T09:00:00.000Z"},
            {"updated_at", "2026-01-08T09:00:10.000Z"}};
}

QJsonObject action(int i, const QString &status)
{
    return {{"id", QStringLiteral("action-%1").arg(i)},
            {"organization_id", Organization},
            {"device_id", QStringLiteral("dev-%1").arg(i)},
            {"action_type", "agent.restart"},
            {"risk_level", "elevated"},
            {"status", status},
            {"parameters", QJsonObject{}},
            {"reason", "Neue Modulkonfiguration übernehmen"},
            {"expires_at", "2026-01-08T09:05:00.000Z"},
            {"created_at", "2026-01-08T09:00:00.000Z"},
            {"updated_at", "2026-01-08T09:00:10.000Z"}};
}

QByteArray envelope(bool reports, int changed)
{
    QJsonArray list;
    for (int i = 0; i < Records200; ++i) {
        const bool done = i == changed;
        list.append(reports ? report(i, done ? "completed" : "generating")
                            : action(i, done ? "succeeded" : "running"));
    }
    return QJsonDocument(QJsonObject{{"data", list}}).toJson(QJsonDocument::Compact);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    WorkspaceStore store;
    Workspace start;
    start.organization = QJsonObject{{"id", Organization}};
    for (int i = 0; i < Records200; ++i) {
        start.devices.append(QJsonObject{{"id", QStringLiteral("dev-%1").arg(i)}, {"name", "web"}});
        start.reports.append(report(i, "generating"));
        start.remoteActions.append(action(i, "running"));
    }
    store.replace(std::make_shared<const Workspace>(start));
    const WorkspaceRead reports
        = WorkspaceRead::list(QStringLiteral("/reports?limit=200"), &Workspace::reports);
    const WorkspaceRead actions
        = WorkspaceRead::list(QStringLiteral("/remote-actions?limit=200"), &Workspace::remoteActions);

    constexpr int Runs = 101;
    std::vector<double> ms;
    for (int run = 0; run < Runs; ++run) {
        const QByteArray reportBody = envelope(true, run % Records200);
        const QByteArray actionBody = envelope(false, run % Records200);
        const auto begin = std::chrono::steady_clock::now();
        for (const auto &[read, body] :
             {std::pair{&reports, &reportBody}, std::pair{&actions, &actionBody}}) {
            const WorkspaceStore::PendingLoad pending = store.beginLoad();
            // A cancellation answered while the list was on its way.
            store.applyFor(Organization, [](const Workspace &current) {
                Workspace next = current;
                return next;
            });
            const QJsonArray answer = QJsonDocument::fromJson(*body).object().value("data").toArray();
            WorkspaceRead::putAnswer(store, pending, Organization, *read, answer);
        }
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
    }
    std::sort(ms.begin(), ms.end());
    const double median = ms[ms.size() / 2];
    std::printf("follow-up poll, 200 reports + 200 actions: median %.3f ms (%.3f of a 16 ms frame)\n", median,
                median / 16.0);
    return 0;
}
