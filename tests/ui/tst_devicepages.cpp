// test-links: tessivo_host tessivo_views
#include "AwaitTask.h"
#include "ControllerFixture.h"
#include "FakeService.h"
#include "Screenshots.h"
#include "ViewHarness.h"
#include "app/core/Navigation.h"
#include "app/core/WorkspaceStore.h"
#include "app/pages/devices/DevicesViewModel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QQmlExtensionPlugin>
#include <QTest>

#include "ViewPlugins.h"

namespace {

// Loads the whole main window around a controller, either on demo data or signed in to a fake
// service. The constructor finishes any sign-in before it loads the window, so the tests start
// from a settled session.
struct DemoShell {
    // Must outlive the fixture, whose transport calls back into this object through a captured
    // this. Members are destroyed in reverse order, so the view goes first, then the fixture, then
    // the service.
    FakeService service;
    ControllerFixture fixture;
    ViewHarness view;
    QQuickWindow *window = nullptr;

    // The demo, or with `live` a console signed in to the fake service,
    // whose organisation may enrol devices and which issues codes.
    explicit DemoShell(bool live = false) : fixture(live ? QStringLiteral("/") : QStringLiteral("/?demo=1"))
    {
        if (live) {
            QJsonObject org = organization(QStringLiteral("org-1"), QStringLiteral("Nordwerk"));
            org.insert(QStringLiteral("permissions"),
                       QJsonArray{QStringLiteral("devices.read"), QStringLiteral("devices.enroll")});
            service.organizations = {org};
            // Set before the login below so that the requests made there are answered. Only the
            // POST for a registration code is handled here; every other request is passed on to
            // the fake service.
            fixture.transport.answer = [this](const HttpRequest &request) {
                if (request.method == "POST"
                    && request.url.path().endsWith(QLatin1String("/agent-registration-codes"))) {
                    HttpResponse response;
                    response.status = 201;
                    // The expiry lies far in the future, so the code still counts as unexpired
                    // whenever the test runs.
                    const QJsonObject code{{"id", "rc-1"},
                                           {"code", "TSV-7Q2M-K8PX"},
                                           {"prefix", "TSV-7Q2"},
                                           {"expires_at", "2099-01-05T10:15:00.000Z"}};
                    response.body = QJsonDocument(QJsonObject{{"data", code}}).toJson(QJsonDocument::Compact);
                    return response;
                }
                return service.answer(request);
            };
            auto login = fixture.controller->session()->login(QStringLiteral("anna@example.com"),
                                                              QStringLiteral("geheim"));
            // Waits for the login to finish and keeps only whether it succeeded; a failure does
            // not stop the constructor, so the test has to check the flag.
            signedIn = awaitTask(login).ok();
        }
        window = view.loadWindow(
            QStringLiteral("Main.qml"),
            {{QStringLiteral("controller"), QVariant::fromValue(fixture.controller.get())}});
    }
    // Stays false in the demo. The initial value is applied before the constructor body runs,
    // although the member is declared below it, so the login result is not overwritten.
    bool signedIn = false;
    RootController *controller() const { return fixture.controller.get(); }
    QQuickItem *item(const QString &name) const { return view.find(name); }
    bool shown(const QString &name) const { return ViewHarness::shown(item(name)); }
    // A failed QVERIFY in here returns from this helper only. The test is marked as failed, but
    // the calling function carries on with its next line.
    void screenshot(const QString &name)
    {
        const QImage image = view.grabSettled();
        // A blank or barely drawn window has few colours, so this keeps an empty picture from
        // being saved as a good one.
        QVERIFY(Screenshots::distinctColours(image) > 20);
        QVERIFY(image.save(Screenshots::path(name)));
    }
};

} // namespace

// Each test opens its own DemoShell, so navigation, selection and workspace changes stay within
// that test.
class TestDevicePages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void overviewInTheDemo()
    {
        DemoShell s;
        QTRY_VERIFY(s.shown(QStringLiteral("overviewPage")));
        QVERIFY(s.view.errors().isEmpty());
        // No server in the demo: "Aktualisieren" is there but disabled.
        QQuickItem *reload = s.item(QStringLiteral("reloadButton"));
        QVERIFY(ViewHarness::shown(reload));
        // Being shown and being enabled are checked separately, as a hidden button would also be
        // unusable.
        QVERIFY(!reload->isEnabled());
        s.screenshot(QStringLiteral("overview-demo.png"));

        s.view.click(s.item(QStringLiteral("allDevicesButton")));
        QTRY_VERIFY(s.shown(QStringLiteral("devicesPage")));
        QTRY_VERIFY(s.shown(QStringLiteral("deviceList")));
    }

    // Follows the dialog through its states: form, issued code, closed, and form again. It needs
    // the live shell, because there the organisation has the enrol permission and the POST for a
    // code gets an answer.
    void registrationFormToResultAndBack()
    {
        DemoShell s(true);
        // Checked first, so that a failed login is reported as such and not as a missing button
        // further down.
        QVERIFY(s.signedIn);
        s.controller()->navigation()->navigate(Pages::Page::Devices);
        // No devices yet: the empty page offers the dialog.
        QTRY_VERIFY(s.shown(QStringLiteral("addDeviceButton")));
        s.view.click(s.item(QStringLiteral("addDeviceButton")));
        QTRY_VERIFY(s.shown(QStringLiteral("deviceNameField")));
        QQuickItem *submit = s.item(QStringLiteral("dialogSubmit"));
        QVERIFY(!submit->isEnabled()); // an empty name cannot be sent
        // The named field is a wrapper; the item that takes the keystrokes is reached through its
        // input property.
        auto *nameInput
            = qvariant_cast<QQuickItem *>(s.item(QStringLiteral("deviceNameField"))->property("input"));
        QVERIFY(nameInput);
        s.view.type(nameInput, QStringLiteral("Workstation 02"));
        QTRY_VERIFY(submit->isEnabled());
        s.view.click(submit);
        QTRY_VERIFY(s.shown(QStringLiteral("issuedCode")));
        QVERIFY(s.item(QStringLiteral("installCommandText"))
                    ->property("text")
                    .toString()
                    .contains(QStringLiteral("tessivo-agent enroll --server ")));
        // The command opens at its start; a copy says it happened.
        QCOMPARE(s.item(QStringLiteral("installCommandText"))->property("cursorPosition").toInt(), 0);
        s.view.click(s.item(QStringLiteral("installCommandCopy")));
        QTRY_COMPARE(s.item(QStringLiteral("installCommandCopy"))->property("label").toString(),
                     QStringLiteral("Kopiert"));
        // Checked a second time because copying must not leave the cursor, and with it the visible
        // part of the command, somewhere else.
        QCOMPARE(s.item(QStringLiteral("installCommandText"))->property("cursorPosition").toInt(), 0);
        s.screenshot(QStringLiteral("registration-result.png"));

        s.view.click(s.item(QStringLiteral("registrationDone")));
        QTRY_VERIFY(!s.shown(QStringLiteral("issuedCode")));
        // Closing has to leave the dialog altogether; falling back from the result to the form
        // would fail here.
        QVERIFY(!s.shown(QStringLiteral("deviceNameField")));
        // Opened again: the form, empty, with the new code among the open ones.
        s.view.click(s.item(QStringLiteral("addDeviceButton")));
        QTRY_VERIFY(s.shown(QStringLiteral("deviceNameField")));
        QVERIFY(!s.shown(QStringLiteral("issuedCode")));
        QTRY_VERIFY(s.shown(QStringLiteral("openCodes")));
    }

    // A device picked far down a long list stays in view when the page
    // starts over for it.
    void pickedDeviceStaysInView()
    {
        DemoShell s;
        // An existing demo device serves as the template, so the forty copies have all its fields
        // and differ only in id and name.
        const QJsonObject model = s.controller()->workspace()->current()->devices.at(0).toObject();
        Workspace many = *s.controller()->workspace()->current();
        many.devices = {};
        for (int i = 0; i < 40; ++i) {
            QJsonObject device = model;
            device.insert(QStringLiteral("id"), QStringLiteral("d-%1").arg(i));
            // The number is padded to two digits, so 5 becomes "Gerät 05" and sorting by name
            // gives the same order as sorting by number.
            device.insert(QStringLiteral("name"), QStringLiteral("Gerät %1").arg(i, 2, 10, QLatin1Char('0')));
            many.devices.append(device);
        }
        s.controller()->workspace()->replace(std::make_shared<const Workspace>(many));
        s.controller()->navigation()->navigate(Pages::Page::Devices);
        QTRY_VERIFY(s.shown(QStringLiteral("deviceList")));
        auto *list = s.item(QStringLiteral("deviceList"));
        // Content height less view height is the furthest scroll position, which puts the end of
        // the list in view.
        list->setProperty("contentY", list->property("contentHeight").toReal() - list->height());
        QQuickItem *entry = nullptr;
        // The entry may exist only once the list has scrolled to it, so the lookup is repeated
        // until it succeeds, and the assignment keeps the item found. Ids run from d-0 to d-39,
        // which makes d-38 the last but one.
        QTRY_VERIFY((entry = s.item(QStringLiteral("device_d-38"))) != nullptr);
        s.view.click(entry);
        QTRY_COMPARE(s.controller()->navigation()->effectiveDeviceId(), QStringLiteral("d-38"));
        // The list is kept, the page starts over around it.
        QCOMPARE(s.item(QStringLiteral("deviceList")), list);
        s.view.settle();
        // Looked up again, because the list may have replaced the entry while the page started
        // over; the earlier pointer could be stale.
        QTRY_VERIFY((entry = s.item(QStringLiteral("device_d-38"))) != nullptr);
        const QPointF top = entry->mapToItem(list, QPointF(0, 0));
        // Both edges are checked in the list's coordinates, so an entry that is only partly
        // visible fails.
        QVERIFY2(top.y() >= 0 && top.y() + entry->height() <= list->height(),
                 qPrintable(QString::number(top.y())));
        s.screenshot(QStringLiteral("devices-picked-far-down.png"));
    }

    // Every device tab as the window shows it, for the visual record.
    // Walks the enum, so a new tab is visited too; the tab bar names each
    // entry by its key in lower case.
    void deviceTabsInTheWindow_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("key");
        const QMetaEnum tabs = QMetaEnum::fromType<DevicesViewModel::Tab>();
        for (int i = 0; i < tabs.keyCount(); ++i) {
            // The lower-case key serves as row tag, as part of the tab bar's item name and as part
            // of the picture's name: Storage gives "storage", detailTab_storage and
            // device-detail-storage.png.
            const QString key = QString::fromLatin1(tabs.key(i)).toLower();
            // Passes the enumerator's value and not the loop index, since the detail's tab
            // property is compared with that value and the two need not agree.
            QTest::newRow(qPrintable(key)) << tabs.value(i) << key;
        }
    }
    void deviceTabsInTheWindow()
    {
        QFETCH(int, tab);
        QFETCH(QString, key);
        DemoShell s;
        s.controller()->navigation()->navigate(Pages::Page::Devices);
        QTRY_VERIFY(s.shown(QStringLiteral("detailTab_") + key));
        s.view.click(s.item(QStringLiteral("detailTab_") + key));
        // Waits for the tab to change before the picture is taken, so that it cannot show the
        // previous tab under the new name.
        QTRY_COMPARE(s.item(QStringLiteral("deviceDetail"))->property("tab").toInt(), tab);
        s.screenshot(QStringLiteral("device-detail-%1.png").arg(key));
    }

    // Leaving the page and coming back shows the same page, not a new one,
    // with its own state back at the defaults.
    void returningFindsThePageKeptAndStartedOver()
    {
        DemoShell s;
        s.controller()->navigation()->navigate(Pages::Page::Devices);
        QTRY_VERIFY(s.shown(QStringLiteral("deviceList")));
        // Kept to compare by pointer after the return, which tells a page that was kept from one
        // that was built again.
        QQuickItem *page = s.item(QStringLiteral("devicesPage"));
        // Filter, search and tab are all moved off their defaults first; otherwise the checks
        // after the return would pass without any reset.
        s.view.click(s.item(QStringLiteral("filter_offline")));
        s.view.type(s.item(QStringLiteral("deviceSearch")), QStringLiteral("zz"));
        s.view.click(s.item(QStringLiteral("detailTab_storage")));
        QTRY_COMPARE(s.item(QStringLiteral("deviceDetail"))->property("tab").toInt(),
                     int(DevicesViewModel::Tab::Storage));

        s.controller()->navigation()->navigate(Pages::Page::Alerts);
        QTRY_VERIFY(s.shown(QStringLiteral("alertsPage")));
        // The page is kept but must not be showing; its item can still be found while another page
        // is open.
        QVERIFY(!s.shown(QStringLiteral("devicesPage")));
        s.controller()->navigation()->navigate(Pages::Page::Devices);
        QTRY_VERIFY(s.shown(QStringLiteral("devicesPage")));
        QCOMPARE(s.item(QStringLiteral("devicesPage")), page);
        QCOMPARE(s.item(QStringLiteral("deviceSearch"))->property("text").toString(), QString());
        QVERIFY(s.item(QStringLiteral("filter_all"))->property("active").toBool());
        QCOMPARE(s.item(QStringLiteral("deviceDetail"))->property("tab").toInt(),
                 int(DevicesViewModel::Tab::Overview));
        // The full count shows that the filter and the search were really lifted from the list,
        // not merely cleared in their controls.
        QCOMPARE(s.item(QStringLiteral("deviceList"))->property("count").toInt(),
                 int(s.controller()->workspace()->current()->devices.size()));
    }

    void selectingADeviceStartsThePageOver()
    {
        DemoShell s;
        s.controller()->navigation()->navigate(Pages::Page::Devices);
        QTRY_VERIFY(s.shown(QStringLiteral("deviceList")));
        QVERIFY(!s.shown(QStringLiteral("createCodeButton"))); // the demo may not enrol
        s.screenshot(QStringLiteral("devices-demo.png"));
        // Leaves the overview first, so that finding the overview again after the selection proves
        // a reset.
        s.view.click(s.item(QStringLiteral("detailTab_storage")));
        QTRY_COMPARE(s.item(QStringLiteral("deviceDetail"))->property("tab").toInt(),
                     int(DevicesViewModel::Tab::Storage));
        const QJsonArray devices = s.controller()->workspace()->current()->devices;
        const QString second = devices.at(1)[QStringLiteral("id")].toString();
        // A search that still lists the device to be chosen.
        s.view.type(s.item(QStringLiteral("deviceSearch")),
                    devices.at(1)[QStringLiteral("hostname")].toString().left(2));
        // The first two letters of the second device's host name are in the search field by now,
        // so its entry is still listed and can be clicked.
        s.view.click(s.item(QStringLiteral("device_") + second));
        QTRY_COMPARE(s.controller()->navigation()->effectiveDeviceId(), second);
        // The navigation changes first and the detail follows, so each is waited for; the tab and
        // the search text are compared only once the detail shows the new device.
        QTRY_COMPARE(s.item(QStringLiteral("deviceDetail"))->property("deviceId").toString(), second);
        QCOMPARE(s.item(QStringLiteral("deviceDetail"))->property("tab").toInt(),
                 int(DevicesViewModel::Tab::Overview));
        QCOMPARE(s.item(QStringLiteral("deviceSearch"))->property("text").toString(), QString());

        // The settings button has no page of its own: it switches the detail to its modules tab.
        s.view.click(s.item(QStringLiteral("deviceSettingsButton")));
        QTRY_COMPARE(s.item(QStringLiteral("deviceDetail"))->property("tab").toInt(),
                     int(DevicesViewModel::Tab::Modules));
    }
};

// As the test class is defined in this source file, its moc output is included after it; without
// that the meta-object code would be missing when linking.
QTEST_MAIN(TestDevicePages)
#include "tst_devicepages.moc"
