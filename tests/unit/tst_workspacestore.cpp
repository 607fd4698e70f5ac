// test-links: tessivo_app
#include "app/core/WorkspaceStore.h"
#include "service/Records.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>
#include <memory>

// The record edits a whole-Workspace load gets replayed onto it: only those
// of its organisation that landed while it ran, in order.
namespace {

WorkspacePtr workspaceOf(const QString &organizationId, const QStringList &reports = {})
{
    Workspace workspace;
    workspace.organization = QJsonObject{{QStringLiteral("id"), organizationId}};
    for (const QString &id : reports)
        workspace.reports.append(QJsonObject{{QStringLiteral("id"), id}});
    return std::make_shared<const Workspace>(workspace);
}

WorkspaceStore::Change adding(const QString &id)
{
    return [id](const Workspace &current) {
        Workspace next = current;
        next.reports.append(QJsonObject{{QStringLiteral("id"), id}});
        return next;
    };
}

QStringList reportIds(const Workspace &workspace)
{
    QStringList out;
    for (const QJsonValue &report : workspace.reports)
        out.append(report.toObject().value(QStringLiteral("id")).toString());
    return out;
}

} // namespace

class TestWorkspaceStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void replayedEdits()
    {
        WorkspaceStore store;
        store.replace(workspaceOf(QStringLiteral("org-a")));
        QVERIFY(store.applyFor(QStringLiteral("org-a"), adding(QStringLiteral("before"))));
        std::optional<WorkspaceStore::PendingLoad> first(store.beginLoad());
        QVERIFY(store.applyFor(QStringLiteral("org-a"), adding(QStringLiteral("during-first"))));
        const WorkspaceStore::PendingLoad second = store.beginLoad();
        QVERIFY(store.applyFor(QStringLiteral("org-a"), adding(QStringLiteral("during-both"))));
        QVERIFY(!store.applyFor(QStringLiteral("org-b"), adding(QStringLiteral("other"))));

        // Only the edits since each load began, in the order they landed.
        QCOMPARE(reportIds(store.withEditsSince(
                     *first, *workspaceOf(QStringLiteral("org-a"), {QStringLiteral("r")}))),
                 (QStringList{QStringLiteral("r"), QStringLiteral("during-first"),
                              QStringLiteral("during-both")}));
        QCOMPARE(reportIds(store.withEditsSince(second, *workspaceOf(QStringLiteral("org-a")))),
                 QStringList{QStringLiteral("during-both")});
        // Another organisation's Workspace gets none of them.
        QCOMPARE(reportIds(store.withEditsSince(second, *workspaceOf(QStringLiteral("org-b")))),
                 QStringList());

        // The first load's end keeps what the second still needs.
        first.reset();
        QCOMPARE(reportIds(store.withEditsSince(second, *workspaceOf(QStringLiteral("org-a")))),
                 QStringList{QStringLiteral("during-both")});
    }

    // The device index always belongs to the Workspace in place: a change
    // that leaves the devices keeps finding them, one that changes them is
    // seen at once, and without a Workspace nothing is found.
    void deviceIndexFollowsTheWorkspace()
    {
        WorkspaceStore store;
        const auto withDevice = [](const QString &id) {
            return [id](const Workspace &current) {
                Workspace next = current;
                next.devices.append(QJsonObject{{QStringLiteral("id"), id}});
                return next;
            };
        };
        store.replace(workspaceOf(QStringLiteral("org-a")));
        QVERIFY(!store.devices().contains(QStringLiteral("d1")));
        QVERIFY(store.apply(withDevice(QStringLiteral("d1"))));
        QCOMPARE(Records::id(store.devices().find(QStringLiteral("d1")).value()), QStringLiteral("d1"));
        QVERIFY(store.apply(adding(QStringLiteral("report"))));
        QVERIFY(store.devices().contains(QStringLiteral("d1")));
        QVERIFY(store.apply(withDevice(QStringLiteral("d2"))));
        QVERIFY(store.devices().contains(QStringLiteral("d2")));
        store.replace(workspaceOf(QStringLiteral("org-b")));
        QVERIFY(!store.devices().contains(QStringLiteral("d1")));
        store.replace(nullptr);
        QVERIFY(!store.devices().find(QStringLiteral("d2")));
    }
};

QTEST_GUILESS_MAIN(TestWorkspaceStore)
#include "tst_workspacestore.moc"
