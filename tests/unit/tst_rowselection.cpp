// test-links: tessivo_app
// The ticks of a list: ranges, "Alle auswählen" over the shown rows only,
// rows that leave the list leave the selection, and the role the row
// delegates bind to, signalled only for the rows whose mark changed.
#include "app/pages/shared/KeyedRowModel.h"
#include "app/pages/shared/RowSelection.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

QList<QVariantMap> rowsOf(const QStringList &keys)
{
    QList<QVariantMap> rows;
    for (const QString &key : keys)
        rows.append({{u"id"_s, key}, {u"name"_s, key.toUpper()}});
    return rows;
}

const QStringList Five{u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s};

// Five rows and their selection.
struct List {
    KeyedRowModel rows{{"id", "name"}};
    RowSelection selection;
    List()
    {
        rows.setRows(rowsOf(Five));
        selection.setSource(&rows, "id");
    }
};

bool checkedAt(const RowSelection &selection, int row)
{
    const QAbstractItemModel *rows = selection.rows();
    return rows->data(rows->index(row, 0), rows->roleNames().key("inSelection")).toBool();
}

} // namespace

class TestRowSelection : public QObject
{
    Q_OBJECT
private slots:
    // Each step: the key and modifiers; then the ticked keys.
    void clicks_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("one") << QStringList{u"b"_s} << QStringList{u"b"_s};
        QTest::newRow("twice clears") << QStringList{u"b"_s, u"b"_s} << QStringList{};
        QTest::newRow("ctrl adds one") << QStringList{u"b"_s, u"d ctrl"_s} << QStringList{u"b"_s, u"d"_s};
        QTest::newRow("shift down") << QStringList{u"b"_s, u"d shift"_s}
                                    << QStringList{u"b"_s, u"c"_s, u"d"_s};
        QTest::newRow("shift up") << QStringList{u"d"_s, u"a shift"_s}
                                  << QStringList{u"a"_s, u"b"_s, u"c"_s, u"d"_s};
        // The range takes the clicked row's new mark.
        QTest::newRow("shift clears a range")
            << QStringList{u"a"_s, u"e shift"_s, u"c"_s, u"e shift"_s} << QStringList{u"a"_s, u"b"_s};
        QTest::newRow("shift without anchor") << QStringList{u"c shift"_s} << QStringList{u"c"_s};
    }
    void clicks()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, expected);
        List list;
        RowSelection &selection = list.selection;
        for (const QString &step : steps) {
            const QStringList parts = step.split(u' ');
            int modifiers = Qt::NoModifier;
            if (parts.value(1) == "shift"_L1)
                modifiers = Qt::ShiftModifier;
            if (parts.value(1) == "ctrl"_L1)
                modifiers = Qt::ControlModifier;
            selection.activate(parts.first(), modifiers);
        }
        QCOMPARE(selection.keys(), expected);
        QCOMPARE(selection.count(), expected.size());
        for (int row = 0; row < Five.size(); ++row)
            QCOMPARE(checkedAt(selection, row), expected.contains(Five.at(row)));
    }

    void allShownTicksOnlyWhatTheListShows()
    {
        List list;
        KeyedRowModel &rows = list.rows;
        RowSelection &selection = list.selection;
        rows.setRows(rowsOf({u"b"_s, u"d"_s})); // a filter narrows the list
        selection.toggleAllShown();
        QCOMPARE(selection.keys(), (QStringList{u"b"_s, u"d"_s}));
        QVERIFY(selection.allShown());
        QCOMPARE(selection.countText(), u"2 ausgewählt"_s);
        // Widening the list again ticks nothing hidden before.
        rows.setRows(rowsOf(Five));
        QCOMPARE(selection.keys(), (QStringList{u"b"_s, u"d"_s}));
        QVERIFY(!selection.allShown());
        selection.toggleAllShown();
        QCOMPARE(selection.count(), 5);
        selection.toggleAllShown();
        QCOMPARE(selection.count(), 0);
        QCOMPARE(selection.countText(), QString());
    }

    // A new Workspace: rows that stay keep their tick, also when their
    // texts change or they move; rows that are gone (or filtered out) leave.
    void survivesListChanges()
    {
        List list;
        KeyedRowModel &rows = list.rows;
        RowSelection &selection = list.selection;
        for (const QString &key : {u"a"_s, u"c"_s, u"e"_s})
            selection.toggle(key);
        QList<QVariantMap> next = rowsOf({u"e"_s, u"d"_s, u"c"_s, u"b"_s});
        next[2].insert(u"name"_s, u"renamed"_s);
        rows.setRows(next);
        QCOMPARE(selection.keys(), (QStringList{u"e"_s, u"c"_s}));
        QVERIFY(checkedAt(selection, 0) && !checkedAt(selection, 1) && checkedAt(selection, 2));
        // The record comes back: it is not ticked again on its own.
        rows.setRows(rowsOf(Five));
        QCOMPARE(selection.keys(), (QStringList{u"c"_s, u"e"_s}));
        QCOMPARE(selection.checkedRows().size(), 2);
        QCOMPARE(selection.checkedRows().first().value(u"name"_s).toString(), u"C"_s);
    }

    // A list built afresh (the page part for another device) keeps the
    // ticks of the rows it also shows.
    void anotherListKeepsTheTicksItShows()
    {
        KeyedRowModel first({"id", "name"});
        first.setRows(rowsOf(Five));
        RowSelection selection;
        selection.setSource(&first, "id");
        selection.toggle(u"b"_s);
        selection.toggle(u"e"_s);
        KeyedRowModel second({"id", "name"});
        second.setRows(rowsOf({u"a"_s, u"b"_s, u"c"_s}));
        selection.setSource(&second, "id");
        QCOMPARE(selection.keys(), QStringList{u"b"_s});
        QVERIFY(checkedAt(selection, 1));
    }

    // Ticking all of a long list signals the role once, for the run of rows
    // that changed, and no other role.
    void onlyChangedRowsAreSignalled()
    {
        List list;
        RowSelection &selection = list.selection;
        selection.toggle(u"b"_s);
        QSignalSpy changed(selection.rows(), &QAbstractItemModel::dataChanged);
        selection.activate(u"d"_s, Qt::ShiftModifier);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.at(0).at(0).toModelIndex().row(), 2);
        QCOMPARE(changed.at(0).at(1).toModelIndex().row(), 3);
        const QList<int> roles = changed.at(0).at(2).value<QList<int>>();
        QCOMPARE(roles, QList<int>{selection.rows()->roleNames().key("inSelection")});
        changed.clear();
        selection.clear();
        QCOMPARE(changed.size(), 1); // b, c, d: one run
    }
};

QTEST_GUILESS_MAIN(TestRowSelection)
#include "tst_rowselection.moc"
