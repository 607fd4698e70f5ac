// test-links: tessivo_app
#include "app/pages/shared/KeyedRowModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

// A filter change reaches the views as a few range signals (removals and
// inserts of neighbouring rows together), and every row that stays keeps its
// identity: the delegates, the scroll position and whatever a view attached
// to a row (a persistent index stands for that) survive the change.
namespace {

using Keys = QList<int>;

QVariantMap row(int key, const QString &text = QString()) { return {{"key", key}, {"text", text}}; }

QList<QVariantMap> rowsOf(const Keys &keys, const Keys &changed = {})
{
    QList<QVariantMap> rows;
    for (int key : keys)
        rows.append(row(key, changed.contains(key) ? QStringLiteral("new") : QString()));
    return rows;
}

Keys keysOf(const KeyedRowModel &model)
{
    Keys keys;
    for (const QVariantMap &r : model.rows())
        keys.append(r.value("key").toInt());
    return keys;
}

Keys range(int from, int to)
{
    Keys keys;
    for (int key = from; key <= to; ++key)
        keys.append(key);
    return keys;
}

} // namespace

class TestKeyedRowModel : public QObject
{
    Q_OBJECT

private slots:
    void changesArriveAsRanges_data()
    {
        QTest::addColumn<Keys>("before");
        QTest::addColumn<Keys>("after");
        QTest::addColumn<Keys>("changed");
        QTest::addColumn<int>("removals");
        QTest::addColumn<int>("inserts");
        QTest::addColumn<int>("moves");
        QTest::addColumn<int>("changes");

        // A search that leaves the first and the last rows.
        QTest::newRow("narrowing") << range(1, 100) << (Keys{1, 2, 99, 100}) << Keys{} << 1 << 0 << 0 << 0;
        // Clearing it again.
        QTest::newRow("clearing") << (Keys{1, 2, 99, 100}) << range(1, 100) << Keys{} << 0 << 1 << 0 << 0;
        QTest::newRow("from nothing") << Keys{} << range(1, 500) << Keys{} << 0 << 1 << 0 << 0;
        QTest::newRow("to nothing") << range(1, 500) << Keys{} << Keys{} << 1 << 0 << 0 << 0;
        // Every other row goes: each is a range of its own.
        QTest::newRow("alternate rows") << range(1, 6) << (Keys{2, 4, 6}) << Keys{} << 3 << 0 << 0 << 0;
        QTest::newRow("both ends") << range(1, 5) << range(3, 7) << Keys{} << 1 << 1 << 0 << 0;
        QTest::newRow("new at the front") << range(2, 50) << range(1, 50) << Keys{} << 0 << 1 << 0 << 0;
        QTest::newRow("reordered") << (Keys{1, 2, 3}) << (Keys{3, 1, 2}) << Keys{} << 0 << 0 << 1 << 0;
        QTest::newRow("values of neighbours")
            << range(1, 10) << range(1, 10) << (Keys{3, 4, 5, 8}) << 0 << 0 << 0 << 2;
        QTest::newRow("nothing differs") << range(1, 10) << range(1, 10) << Keys{} << 0 << 0 << 0 << 0;
    }

    void changesArriveAsRanges()
    {
        QFETCH(Keys, before);
        QFETCH(Keys, after);
        QFETCH(Keys, changed);
        QFETCH(int, removals);
        QFETCH(int, inserts);
        QFETCH(int, moves);
        QFETCH(int, changes);

        KeyedRowModel model({"key", "text"}, "key");
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setRows(rowsOf(before));
        // A persistent index on every row: those of the rows that stay must
        // still stand for the same key afterwards.
        QList<QPersistentModelIndex> held;
        for (int i = 0; i < model.rowCount(); ++i)
            held.append(QPersistentModelIndex(model.index(i)));

        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy moved(&model, &QAbstractItemModel::rowsMoved);
        QSignalSpy dataChanged(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        QSignalSpy count(&model, &KeyedRowModel::countChanged);
        model.setRows(rowsOf(after, changed));

        QCOMPARE(keysOf(model), after);
        QCOMPARE(removed.size(), removals);
        QCOMPARE(inserted.size(), inserts);
        QCOMPARE(moved.size(), moves);
        QCOMPARE(dataChanged.size(), changes);
        QCOMPARE(reset.size(), 0);
        QCOMPARE(count.size(), before.size() == after.size() ? 0 : 1);
        for (int i = 0; i < held.size(); ++i) {
            const int key = before.at(i);
            if (after.contains(key)) {
                QVERIFY(held.at(i).isValid());
                QCOMPARE(held.at(i).data(Qt::UserRole).toInt(), key);
            } else {
                QVERIFY(!held.at(i).isValid());
            }
        }
        for (int key : changed)
            QCOMPARE(model.row(QString::number(key)).value("text"), "new");
    }

    // A key given twice (the contract says never) still gives one row each.
    void repeatedKeysKeepTheirRows()
    {
        KeyedRowModel model({"key", "text"}, "key");
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setRows(rowsOf({1, 2}));
        model.setRows(rowsOf({1, 2, 2, 3}));
        QCOMPARE(keysOf(model), (Keys{1, 2, 2, 3}));
        model.setRows(rowsOf({2, 1}));
        QCOMPARE(keysOf(model), (Keys{2, 1}));
    }
};

QTEST_GUILESS_MAIN(TestKeyedRowModel)
#include "tst_keyedrowmodel.moc"
