// test-links: tessivo_host tessivo_views
#include "ControllerFixture.h"
#include "Screenshots.h"
#include "ViewHarness.h"

#include "app/core/Navigation.h"
#include "app/core/RootController.h"
#include "app/core/WorkspaceStore.h"
#include "app/pages/devices/DevicesViewModel.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>
#include <algorithm>

#include "ViewPlugins.h"

namespace {

// The detail area of the demo's first device, loaded on its own.
struct DetailView {
    // Declared before view, so it is built first and destroyed last: the loaded item holds a
    // pointer to this fixture's controller and must go before it does.
    ControllerFixture fixture{QStringLiteral("/?demo=1")};
    ViewHarness view;
    QQuickItem *detail = nullptr;

    explicit DetailView(QSize size = {1240, 1500})
    {
        RootController *root = fixture.controller.get();
        // The device id goes in as a value read at load time, not as a binding, so the navigation
        // must already have an effective device when the item is loaded.
        detail = view.loadItem(QStringLiteral("pages/devices/DeviceDetail.qml"),
                               {{QStringLiteral("controller"), QVariant::fromValue(root)},
                                {QStringLiteral("deviceId"), root->navigation()->effectiveDeviceId()}},
                               size);
    }
    QQuickItem *item(const QString &name) const { return view.find(name); }
};

} // namespace

using Tab = DevicesViewModel::Tab;

// Each test builds its own DetailView, so a changed tab, filter or workspace does not carry over
// from one test to the next.
class TstDeviceDetailView : public QObject
{
    Q_OBJECT

private slots:
    // The row tags are also used as keys: the test appends the current tag to "detailTab_" to find
    // the entry to click, so row "storage" clicks detailTab_storage. Renaming a row therefore
    // breaks the lookup.
    void everyTabShowsInTheDemo_data()
    {
        QTest::addColumn<Tab>("tab");
        QTest::addColumn<QString>("shownItem");
        QTest::newRow("overview") << Tab::Overview << "metricCard_cpu";
        QTest::newRow("performance") << Tab::Performance << "chartPanel_network";
        QTest::newRow("storage") << Tab::Storage << "volumeGrid";
        QTest::newRow("network") << Tab::Network << "interfaceList";
        QTest::newRow("workloads") << Tab::Workloads << "snapshotTable_virtual_machine";
        QTest::newRow("processes") << Tab::Processes << "snapshotRows";
        // Processes and services wait for the same item name, so what tells these two rows apart
        // is the tab value that was set, not the item found.
        QTest::newRow("services") << Tab::Services << "snapshotRows";
        QTest::newRow("modules") << Tab::Modules << "moduleList";
    }
    void everyTabShowsInTheDemo()
    {
        QFETCH(Tab, tab);
        QFETCH(QString, shownItem);
        DetailView v;
        QVERIFY2(v.detail, qPrintable(v.view.errors()));
        v.detail->setProperty("tab", int(tab));
        // The macro evaluates the whole expression again on each attempt, so the item is looked up
        // afresh and may appear some time after the tab was set.
        QTRY_VERIFY(ViewHarness::shown(v.item(shownItem)));
        // The tab bar names it too.
        v.view.click(v.item(QStringLiteral("detailTab_") + QString::fromLatin1(QTest::currentDataTag())));
        // The visual record of the tabs comes from the real window (device pages).
        QVERIFY(Screenshots::distinctColours(v.view.grabSettled()) > 30);
    }

    // At the narrowest detail pane the window allows (1120 px wide), the
    // SMART figures are never cut into another number.
    void smartFiguresAreNeverCut()
    {
        DetailView v({560, 1500});
        QVERIFY2(v.detail, qPrintable(v.view.errors()));
        v.detail->setProperty("tab", int(Tab::Storage));
        QTRY_VERIFY(ViewHarness::shown(v.item(QStringLiteral("smartDetail"))));
        // Whether a text is truncated depends on its final width, so the layout has to come to
        // rest before the property is read.
        v.view.settle();
        // A lookup by name yields one item, but several can carry the name smartDetail. This walks
        // the visual tree breadth first from the detail item to reach them all.
        QList<QQuickItem *> pending{v.detail};
        int details = 0;
        while (!pending.isEmpty()) {
            QQuickItem *item = pending.takeFirst();
            // Children are queued before the name check, so the items below a non-matching one are
            // still visited.
            pending.append(item->childItems());
            if (item->objectName() != QLatin1String("smartDetail"))
                continue;
            ++details;
            QVERIFY2(!item->property("truncated").toBool(), qPrintable(item->property("text").toString()));
        }
        // Without this count the test would pass even if the walk matched nothing.
        QVERIFY(details > 0);
        QVERIFY(
            v.view.grabSettled().save(Screenshots::path(QStringLiteral("device-detail-storage-narrow.png"))));
    }

    void tabBarSwitchesTabs()
    {
        DetailView v;
        v.view.click(v.item(QStringLiteral("detailTab_modules")));
        // Compared without waiting: the property has to change within the click itself, while the
        // tab's content may follow later.
        QCOMPARE(v.detail->property("tab").toInt(), int(Tab::Modules));
        QTRY_VERIFY(ViewHarness::shown(v.item(QStringLiteral("detailModulesTab"))));
    }

    void snapshotFilterNarrowsTheRows()
    {
        DetailView v;
        v.detail->setProperty("tab", int(Tab::Processes));
        QTRY_VERIFY(v.item(QStringLiteral("snapshotRows")));
        auto *rows = v.item(QStringLiteral("snapshotRows"));
        const int all = rows->property("count").toInt();
        // The demo must supply more than one row, otherwise the drop to zero below would say
        // little about the filter.
        QVERIFY(all > 1);
        QVERIFY(!ViewHarness::shown(v.item(QStringLiteral("snapshotNoMatch"))));
        v.view.type(v.item(QStringLiteral("snapshotFilter")), QStringLiteral("zzzz"));
        QTRY_COMPARE(rows->property("count").toInt(), 0);
        // A filter without a match says so.
        QTRY_VERIFY(ViewHarness::shown(v.item(QStringLiteral("snapshotNoMatch"))));
    }

    // A table longer than its view is one stop of the Tab chain, shows that
    // it has the focus and scrolls by keys; the rows it scrolls to are drawn.
    void aLongSnapshotTableScrollsByKeys()
    {
        DetailView v;
        QVERIFY2(v.detail, qPrintable(v.view.errors()));
        WorkspaceStore *store = v.fixture.controller->workspace();
        const QString deviceId = v.detail->property("deviceId").toString();
        // The current workspace is shared and const, so the test edits a copy and hands the store
        // a new one. The snapshot array is a copy as well and has to be inserted back under the
        // device id.
        Workspace ws = *store->current();
        QJsonArray snapshots = ws.snapshots.value(deviceId);
        QJsonArray rows;
        for (int i = 0; i < 40; ++i)
            rows.append(QJsonObject{{"name", QStringLiteral("proc-%1").arg(i)}, {"pid", i}});
        // The first snapshot of a category is the one shown.
        snapshots.prepend(QJsonObject{{"category", "process"},
                                      {"observed_at", "2030-01-01T00:00:00Z"},
                                      {"data", QJsonObject{{"items", rows}}}});
        ws.snapshots.insert(deviceId, snapshots);
        store->replace(std::make_shared<const Workspace>(std::move(ws)));
        v.detail->setProperty("tab", int(Tab::Processes));
        QTRY_VERIFY(ViewHarness::shown(v.item(QStringLiteral("snapshotRows"))));
        QQuickItem *table = v.item(QStringLiteral("snapshotRows"));
        // Exactly 40 rows shows that the table took the prepended snapshot and not one from the
        // demo data.
        QTRY_COMPARE(table->property("count").toInt(), 40);
        v.view.settle();

        // Focus starts on the button just before the table, so a single Tab must land on the table
        // itself and not on something inside it.
        v.item(QStringLiteral("snapshotCsvButton"))->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(v.view.window(), Qt::Key_Tab);
        QVERIFY(table->hasActiveFocus());
        const auto rings = table->findChildren<QQuickItem *>(QStringLiteral("focusRing"));
        QVERIFY(!rings.isEmpty() && rings.first()->isVisible());
        // Around the view, not around all its rows.
        const QRectF ring = rings.first()->mapRectToItem(table, rings.first()->boundingRect());
        QVERIFY2(ring.height() <= table->height(), qPrintable(QString::number(ring.height())));

        // Later positions are measured from this starting value, so the checks hold even if the
        // content does not begin at zero.
        const qreal row = table->property("contentY").toReal();
        // The view is twelve rows high, which makes one row a twelfth of its height; at 480 px
        // that would be 40 px.
        const qreal rowHeight = table->height() / 12;
        QTest::keyClick(v.view.window(), Qt::Key_Down);
        QCOMPARE(table->property("contentY").toReal(), row + rowHeight);
        QTest::keyClick(v.view.window(), Qt::Key_PageDown);
        // Down had already moved one row, so a page adds eleven: 1 + 11 = 12. One row of the
        // previous page stays in view.
        QCOMPARE(table->property("contentY").toReal(), row + 12 * rowHeight);
        QTest::keyClick(v.view.window(), Qt::Key_End);
        // The end is 40 rows less the 12 visible ones, so the view stops 28 rows below the start.
        QCOMPARE(table->property("contentY").toReal(), row + 28 * rowHeight);
        v.view.settle();
        // The last row is laid out inside the view.
        const QList<QQuickItem *> cells = table->property("contentItem").value<QQuickItem *>()->childItems();
        // Looks for the cell reading proc-39 and maps it into the table's coordinates, because its
        // own position is relative to the scrolled content. The half pixel at the bottom allows
        // for rounding.
        const bool lastShown = std::any_of(cells.begin(), cells.end(), [table](QQuickItem *item) {
            const QRectF r = item->mapRectToItem(table, item->boundingRect());
            return item->property("text").toString() == QLatin1String("proc-39") && item->isVisible()
                && r.top() >= 0 && r.bottom() <= table->height() + 0.5;
        });
        QVERIFY(lastShown);
        QVERIFY(v.view.grabSettled().save(
            Screenshots::path(QStringLiteral("device-detail-processes-scrolled-by-keys.png"))));
        QTest::keyClick(v.view.window(), Qt::Key_Home);
        QCOMPARE(table->property("contentY").toReal(), row);
    }

    void aModuleSwitchChangesOnlyWithTheWorkspace()
    {
        DetailView v;
        v.detail->setProperty("tab", int(Tab::Modules));
        QTRY_VERIFY(v.item(QStringLiteral("moduleList")));
        QQuickItem *list = v.item(QStringLiteral("moduleList"));
        QTRY_VERIFY(list->property("count").toInt() > 0);
        // The first module's switch, whatever its key.
        const QJsonObject first = v.fixture.controller->workspace()
                                      ->current()
                                      ->modulesOf(v.detail->property("deviceId").toString())
                                      .first()
                                      .toObject();
        QQuickItem *toggle = v.item(QStringLiteral("moduleSwitch_") + first.value("key").toString());
        QVERIFY(toggle);
        const bool before = toggle->property("checked").toBool();
        // The spy is attached before the click so that a change signalled during the click is
        // counted too.
        QSignalSpy replaced(v.fixture.controller->workspace(), &WorkspaceStore::workspaceChanged);
        v.view.click(toggle);
        // If the click returned without a workspace change, the switch must still show its old
        // state; it may not flip ahead of the store. If the change has already arrived, there is
        // no intermediate state to check.
        if (replaced.isEmpty())
            QCOMPARE(toggle->property("checked").toBool(), before);
        QTRY_VERIFY(!replaced.isEmpty());
        QTRY_COMPARE(toggle->property("checked").toBool(), !before);
        // The label names what the next click would do: a module that was on is now off, so its
        // label ends in "aktivieren".
        QCOMPARE(toggle->property("label").toString(),
                 first.value("name").toString() + (before ? " aktivieren" : " deaktivieren"));
    }
};

// The Q_OBJECT class is defined in this source file, so the moc output has to be included after
// it.
QTEST_MAIN(TstDeviceDetailView)
#include "tst_devicedetail.moc"
