// test-links: tessivo_app
// A snapshot table's rows as a table of cells: every cell's text, its
// column's head and kind, and the rows' changes passed on as such (a filter
// key removes rows, a poll changes them), never as a reset of the table.
#include "ControllerFixture.h"
#include "app/core/RootController.h"
#include "app/core/WorkspaceStore.h"
#include "app/pages/devices/detail/SnapshotCells.h"
#include "app/pages/devices/detail/SnapshotTable.h"

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

namespace {

const QString Dev = QStringLiteral("dev-1");

// Each call builds a fresh workspace with a single device and a single service snapshot, so
// handing the result to the store's replace() plays the part of a poll. The snapshot is keyed by
// Dev, the same id the table is given.
WorkspacePtr withServices(const QJsonArray &items)
{
    Workspace ws;
    ws.devices = {QJsonObject{{"id", Dev}, {"name", "Werkbank"}}};
    ws.snapshots.insert(Dev,
                        {QJsonObject{{"category", "service"},
                                     {"observed_at", "2025-03-05T12:00:00Z"},
                                     {"data", QJsonObject{{"items", items}}}}});
    return std::make_shared<const Workspace>(std::move(ws));
}

QJsonObject service(const QString &name, const QString &status, int pid)
{
    return {{"name", name}, {"status", status}, {"pid", pid}};
}

QVariant cell(const SnapshotCells *cells, int row, int column, int role = Qt::DisplayRole)
{
    return cells->data(cells->index(row, column), role);
}

} // namespace

class TstSnapshotCells : public QObject
{
    Q_OBJECT

private slots:
    void cellsFollowTheRows()
    {
        ControllerFixture fixture;
        WorkspaceStore *store = fixture.controller->workspace();
        store->replace(withServices({service("nginx", "Running", 12), service("cron", "stopped", 7)}));
        SnapshotTable table;
        table.setController(fixture.controller.get());
        table.setDeviceId(Dev);
        table.setCategory(SnapshotTable::Category::Service);
        SnapshotCells *cells = table.cells();
        // From here on the tester checks the model's structure and signals at every change below,
        // and a breach fails this test.
        QAbstractItemModelTester tester(cells, QAbstractItemModelTester::FailureReportingMode::QtTest);

        // The order differs from service(), which writes status before pid. The column numbers
        // below rest on it: 0 is name, 1 is pid, 2 is status.
        QCOMPARE(table.columns(), (QStringList{"name", "pid", "status"}));
        QCOMPARE(cells->rowCount(), 2);
        QCOMPARE(cells->columnCount(), 3);
        QCOMPARE(cell(cells, 1, 0), "cron");
        // The pid goes in as a JSON number and comes out as text.
        QCOMPARE(cell(cells, 1, 1), "7");
        QCOMPARE(cell(cells, 0, 1, SnapshotCells::HeadRole), "PID");
        using Kind = SnapshotCells::Kind;
        QCOMPARE(cell(cells, 0, 0, SnapshotCells::KindRole), int(Kind::Name));
        QCOMPARE(cell(cells, 0, 1, SnapshotCells::KindRole), int(Kind::Plain));
        QCOMPARE(cell(cells, 0, 2, SnapshotCells::KindRole), int(Kind::State));
        // The state is lower case although the snapshot says "Running"; a cell outside the status
        // column, such as the name, gives an empty one.
        QCOMPARE(cell(cells, 0, 2, SnapshotCells::StateRole), "state-running");
        QCOMPARE(cell(cells, 0, 0, SnapshotCells::StateRole), "");

        // The spies start after the table is filled, so their counts leave out the signals of the
        // set-up.
        QSignalSpy reset(cells, &QAbstractItemModel::modelReset);
        QSignalSpy removed(cells, &QAbstractItemModel::rowsRemoved);
        QSignalSpy inserted(cells, &QAbstractItemModel::rowsInserted);
        QSignalSpy changed(cells, &QAbstractItemModel::dataChanged);
        // Upper case still matches cron's "stopped", while nginx with "Running" drops out, so cron
        // moves from row 1 to row 0.
        table.setFilterText("STOP");
        QCOMPARE(removed.size(), 1);
        QCOMPARE(cells->rowCount(), 1);
        QCOMPARE(cell(cells, 0, 0), "cron");
        // An empty filter brings nginx back in its old place ahead of cron, as one insertion.
        table.setFilterText("");
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(cell(cells, 0, 0), "nginx");

        // A poll that changed one row's state: every cell of that row, and only it.
        store->replace(withServices({service("nginx", "stopped", 12), service("cron", "stopped", 7)}));
        // Cron came with the same values again, so a second signal here would mean that an
        // unchanged row was reported.
        QCOMPARE(changed.size(), 1);
        // dataChanged carries the top left index first and the bottom right one second, both
        // inclusive.
        const QModelIndex from = changed.first().at(0).toModelIndex();
        const QModelIndex to = changed.first().at(1).toModelIndex();
        QCOMPARE((QList<int>{from.row(), from.column(), to.row(), to.column()}), (QList<int>{0, 0, 0, 2}));
        QCOMPARE(cell(cells, 0, 2), "stopped");
        QCOMPARE(cell(cells, 0, 2, SnapshotCells::StateRole), "state-stopped");
        // Covers the filter steps as well as the poll, since the spy has been counting through all
        // of them.
        QCOMPARE(reset.size(), 0);

        // Other columns: the table starts over with them.
        store->replace(withServices({QJsonObject{{"name", "sshd"}, {"start", "automatic"}}}));
        // The columns go from name, pid, status to name, start, and the rows from two to one, all
        // within a single reset.
        QCOMPARE(reset.size(), 1);
        QCOMPARE(cells->columnCount(), 2);
        QCOMPARE(cells->rowCount(), 1);
        QCOMPARE(cell(cells, 0, 1), "automatic");
        QCOMPARE(cell(cells, 0, 1, SnapshotCells::HeadRole), table.heads().at(1));
    }
};

QTEST_MAIN(TstSnapshotCells)
#include "tst_snapshotcells.moc"
