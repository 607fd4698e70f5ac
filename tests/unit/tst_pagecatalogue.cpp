// test-links: tessivo_app
// The page catalogue is the one list of pages: every row must be reachable
// by its key and its shortcut, and the sidebar's shortcuts follow its order.
#include "app/core/PageCatalogue.h"

#include <QFile>
#include <QMetaEnum>
#include <QSet>
#include <QTest>

// Holds the rows of Pages::all() against the Pages::Page enum, the lookups by page and by key, and
// the QML documents in the source tree, then reads the sidebar through PageListModel. The
// catalogue itself is the only input, so a page added without a row, or with a duplicate key,
// fails here.
class TestPageCatalogue : public QObject
{
    Q_OBJECT
private slots:
    void everyPageHasOneRow()
    {
        const QMetaEnum pages = QMetaEnum::fromType<Pages::Page>();
        QCOMPARE(Pages::all().size(), pages.keyCount());
        QSet<QString> keys, shortcuts, documents;
        for (const Pages::Entry &entry : Pages::all()) {
            QCOMPARE(Pages::entry(entry.page).key, entry.key);
            QCOMPARE(Pages::fromKey(entry.key), std::optional(entry.page));
            keys.insert(entry.key);
            shortcuts.insert(entry.shortcut);
            documents.insert(entry.document);
            QVERIFY2(QFile::exists(QStringLiteral(TESSIVO_SOURCE_DIR "/qml/") + entry.document),
                     qPrintable(entry.document));
        }
        // A set drops duplicates, so equal sizes prove that no two rows share a key, shortcut or
        // document.
        QCOMPARE(keys.size(), Pages::all().size());
        QCOMPARE(shortcuts.size(), Pages::all().size());
        QCOMPARE(documents.size(), Pages::all().size());
        // A key without a row gives no page rather than a default one.
        QCOMPARE(Pages::fromKey(QStringLiteral("Overview")), std::nullopt);
    }

    void sidebarShortcutsFollowItsOrder()
    {
        PageListModel sidebar;
        sidebar.setSidebarOnly(true);
        QVERIFY(sidebar.rowCount() > 0);
        for (int row = 0; row < sidebar.rowCount(); ++row) {
            const QString shortcut = sidebar.index(row).data(PageListModel::ShortcutRole).toString();
            // Rows count from 0 and shortcuts from 1: row 0 must carry Ctrl+1.
            QCOMPARE(shortcut, QStringLiteral("Ctrl+%1").arg(row + 1));
        }
        PageListModel all;
        QCOMPARE(all.rowCount(), int(Pages::all().size()));
    }
};

QTEST_GUILESS_MAIN(TestPageCatalogue)
#include "tst_pagecatalogue.moc"
