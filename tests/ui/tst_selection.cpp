// test-links: tessivo_host tessivo_views
// Ticking rows in the real views of the demo: the row box with its
// accessible name, Shift for a range, Space on the focused box, Escape to
// clear, "Alle auswählen" and the count; the confirmation before several
// alerts are acknowledged, whose result list the page opened again shows;
// and ticks on the devices page that stay when another device is opened.
#include "ControllerFixture.h"
#include "ViewHarness.h"
#include "app/core/Navigation.h"
#include "app/core/WorkspaceStore.h"
#include "app/pages/alerts/AlertsViewModel.h"
#include "service/Records.h"

#include <QAccessible>
#include <QQuickItem>
#include <QTest>

#include "ViewPlugins.h"

using namespace Qt::StringLiterals;

namespace {

struct DemoWindow {
    ControllerFixture fixture{u"/?demo=1"_s};
    ViewHarness view;
    QQuickWindow *window = nullptr;

    explicit DemoWindow(Pages::Page page)
    {
        window = view.loadWindow(u"Main.qml"_s,
                                 {{u"controller"_s, QVariant::fromValue(fixture.controller.get())}});
        fixture.controller->navigation()->navigate(page);
    }
    QQuickItem *item(const QString &name) const { return view.find(name); }
};

bool ticked(QQuickItem *box) { return box && box->property("checked").toBool(); }

} // namespace

class TestSelection : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { HostApplication::applyLook(); }

    void alertRows()
    {
        DemoWindow s(Pages::Page::Alerts);
        QVERIFY2(s.window, qPrintable(s.view.errors()));
        QTRY_VERIFY(ViewHarness::shown(s.item(u"alertsPage"_s)));
        auto *model = s.item(u"alertsPage"_s)->property("viewModel").value<AlertsViewModel *>();
        QVERIFY(model && model->rows()->rowCount() >= 3);
        const auto keyAt = [model](int row) { return model->rows()->value(row, u"rowKey"_s).toString(); };
        QQuickItem *first = s.item(u"selectAlert_"_s + keyAt(0));
        QQuickItem *third = s.item(u"selectAlert_"_s + keyAt(2));
        QVERIFY(first && third);

        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(first);
        QVERIFY(accessible);
        QCOMPARE(accessible->role(), QAccessible::CheckBox);
        QCOMPARE(accessible->text(QAccessible::Name),
                 u"Auswählen: "_s + model->rows()->value(0, u"accessibleTarget"_s).toString());

        s.view.click(first);
        QTRY_VERIFY(ticked(first));
        QVERIFY(accessible->state().checked);
        QCOMPARE(s.item(u"alertsSelectionCount"_s)->property("text").toString(), u"1 ausgewählt"_s);
        s.view.click(third, Qt::ShiftModifier);
        QTRY_COMPARE(model->selection()->count(), 3);
        QVERIFY(third->hasActiveFocus());
        // Space on the focused box toggles it.
        s.view.pressKey(Qt::Key_Space);
        QTRY_VERIFY(!ticked(third));
        QCOMPARE(model->selection()->count(), 2);
        s.view.pressKey(Qt::Key_Escape);
        QTRY_COMPARE(model->selection()->count(), 0);
        QVERIFY(!ticked(first));

        // All rows the filter shows, then one question for several.
        s.view.click(s.item(u"alertsSelectAll"_s));
        QTRY_COMPARE(model->selection()->count(), model->rows()->rowCount());
        s.view.click(s.item(u"acknowledgeSelected"_s));
        QObject *question = s.item(u"alertsPage"_s)->findChild<QObject *>(u"acknowledgeSelectedDialog"_s);
        QTRY_VERIFY(question && question->property("opened").toBool());
        QMetaObject::invokeMethod(question, "submitted");
        QTRY_VERIFY(ViewHarness::shown(s.item(u"alertsBulkSummary"_s)));
        QTRY_VERIFY(!model->bulk()->running());
        for (const QJsonValue &alert : s.fixture.controller->workspace()->current()->alerts)
            QVERIFY2(Records::str(alert.toObject(), "status"_L1) != "open"_L1,
                     qPrintable(QJsonDocument(alert.toObject()).toJson() + model->bulk()->summary()));

        // The result list stays with the run, not with the page: opened
        // again, the page shows it.
        const QString summary = model->bulk()->summary();
        s.fixture.controller->navigation()->navigate(Pages::Page::Overview);
        QTRY_VERIFY(!s.item(u"alertsPage"_s));
        s.fixture.controller->navigation()->navigate(Pages::Page::Alerts);
        QTRY_VERIFY(ViewHarness::shown(s.item(u"alertsBulkSummary"_s)));
        QCOMPARE(s.item(u"alertsBulkSummary"_s)->property("text").toString(), summary);
    }

    // The page part for the shown device is made afresh when another one is
    // opened; the ticks stay.
    void deviceTicksOutliveTheShownDevice()
    {
        DemoWindow s(Pages::Page::Devices);
        QVERIFY2(s.window, qPrintable(s.view.errors()));
        QTRY_VERIFY(ViewHarness::shown(s.item(u"deviceList"_s)));
        const QJsonArray devices = s.fixture.controller->workspace()->current()->devices;
        QVERIFY(devices.size() >= 3);
        const QString second = Records::id(devices.at(1).toObject());
        const QString third = Records::id(devices.at(2).toObject());
        // "Alle auswählen" is there before anything is ticked.
        QTRY_VERIFY(ViewHarness::shown(s.item(u"devicesSelectAll"_s)));
        s.view.click(s.item(u"selectDevice_"_s + second));
        QTRY_VERIFY(ticked(s.item(u"selectDevice_"_s + second)));
        QTRY_VERIFY(ViewHarness::shown(s.item(u"devicesSelectionCount"_s)));
        s.view.click(s.item(u"device_"_s + third));
        QTRY_COMPARE(s.fixture.controller->navigation()->selectedDeviceId(), third);
        QTRY_VERIFY(ticked(s.item(u"selectDevice_"_s + second)));
        QCOMPARE(s.item(u"devicesSelectionCount"_s)->property("text").toString(), u"1 ausgewählt"_s);
        QVERIFY(!ticked(s.item(u"selectDevice_"_s + third)));

        // Ctrl or Shift and a click on a row tick it as its box would; the
        // shown device stays.
        const QString first = Records::id(devices.at(0).toObject());
        s.view.click(s.item(u"device_"_s + first), Qt::ControlModifier);
        QTRY_VERIFY(ticked(s.item(u"selectDevice_"_s + first)));
        QCOMPARE(s.fixture.controller->navigation()->selectedDeviceId(), third);
        s.view.click(s.item(u"device_"_s + third), Qt::ShiftModifier);
        QTRY_VERIFY(ticked(s.item(u"selectDevice_"_s + third)));
        QCOMPARE(s.item(u"devicesSelectionCount"_s)->property("text").toString(), u"3 ausgewählt"_s);
        QCOMPARE(s.fixture.controller->navigation()->selectedDeviceId(), third);
    }
};

QTEST_MAIN(TestSelection)
#include "tst_selection.moc"
