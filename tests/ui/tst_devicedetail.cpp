// test-links: tessivo_host tessivo_views
#include "ControllerFixture.h"
#include "Screenshots.h"
#include "ViewHarness.h"

#include "app/core/Navigation.h"
#include "app/core/RootController.h"
#include "app/core/WorkspaceStore.h"
#include "app/pages/devices/DevicesViewModel.h"

#include <QTest>

#include "ViewPlugins.h"

namespace {

// The detail area of the demo's first device, loaded on its own.
struct DetailView {
    ControllerFixture fixture{QStringLiteral("/?demo=1")};
    ViewHarness view;
    QQuickItem *detail = nullptr;

    explicit DetailView(QSize size = {1240, 1500})
    {
        RootController *root = fixture.controller.get();
        detail = view.loadItem(QStringLiteral("pages/devices/DeviceDetail.qml"),
                               {{QStringLiteral("controller"), QVariant::fromValue(root)},
                                {QStringLiteral("deviceId"), root->navigation()->effectiveDeviceId()}},
                               size);
    }
    QQuickItem *item(const QString &name) const { return view.find(name); }
};

} // namespace

using Tab = DevicesViewModel::Tab;

class TstDeviceDetailView : public QObject
{
    Q_OBJECT

private slots:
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
        v.view.settle();
        QList<QQuickItem *> pending{v.detail};
        int details = 0;
        while (!pending.isEmpty()) {
            QQuickItem *item = pending.takeFirst();
            pending.append(item->childItems());
            if (item->objectName() != QLatin1String("smartDetail"))
                continue;
            ++details;
            QVERIFY2(!item->property("truncated").toBool(), qPrintable(item->property("text").toString()));
        }
        QVERIFY(details > 0);
        QVERIFY(
            v.view.grabSettled().save(Screenshots::path(QStringLiteral("device-detail-storage-narrow.png"))));
    }

    void tabBarSwitchesTabs()
    {
        DetailView v;
        v.view.click(v.item(QStringLiteral("detailTab_modules")));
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
        QVERIFY(all > 1);
        QVERIFY(!ViewHarness::shown(v.item(QStringLiteral("snapshotNoMatch"))));
        v.view.type(v.item(QStringLiteral("snapshotFilter")), QStringLiteral("zzzz"));
        QTRY_COMPARE(rows->property("count").toInt(), 0);
        // A filter without a match says so.
        QTRY_VERIFY(ViewHarness::shown(v.item(QStringLiteral("snapshotNoMatch"))));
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
        QSignalSpy replaced(v.fixture.controller->workspace(), &WorkspaceStore::workspaceChanged);
        v.view.click(toggle);
        if (replaced.isEmpty())
            QCOMPARE(toggle->property("checked").toBool(), before);
        QTRY_VERIFY(!replaced.isEmpty());
        QTRY_COMPARE(toggle->property("checked").toBool(), !before);
        QCOMPARE(toggle->property("label").toString(),
                 first.value("name").toString() + (before ? " aktivieren" : " deaktivieren"));
    }
};

QTEST_MAIN(TstDeviceDetailView)
#include "tst_devicedetail.moc"
