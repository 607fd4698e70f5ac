// test-links: tessivo_host tessivo_views
#include "AwaitTask.h"
#include "ControllerFixture.h"
#include "Screenshots.h"
#include "ViewHarness.h"
#include "app/core/Navigation.h"
#include "app/core/WorkspaceStore.h"

#include <QQmlExtensionPlugin>
#include <QTest>

#include "ViewPlugins.h"

namespace {

struct DemoShell {
    ControllerFixture fixture{QStringLiteral("/?demo=1")};
    ViewHarness view;
    QQuickWindow *window = nullptr;

    DemoShell()
    {
        window = view.loadWindow(QStringLiteral("Main.qml"),
                                 {{QStringLiteral("controller"), QVariant::fromValue(fixture.controller.get())}});
    }
    RootController *controller() const { return fixture.controller.get(); }
    QQuickItem *item(const QString &name) const { return view.find(name); }
    bool shown(const QString &name) const { return ViewHarness::shown(item(name)); }
    void screenshot(const QString &name)
    {
        QTest::qWait(150);
        const QImage image = view.grab();
        QVERIFY(Screenshots::distinctColours(image) > 20);
        QVERIFY(image.save(Screenshots::path(name)));
    }
};

} // namespace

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
        QVERIFY(!reload->isEnabled());
        s.screenshot(QStringLiteral("overview-demo.png"));

        s.view.click(s.item(QStringLiteral("allDevicesButton")));
        QTRY_VERIFY(s.shown(QStringLiteral("devicesPage")));
        QTRY_VERIFY(s.shown(QStringLiteral("deviceList")));
    }

    void registrationFormToResultAndBack()
    {
        DemoShell s;
        s.controller()->navigation()->navigate(QStringLiteral("devices"));
        QTRY_VERIFY(s.shown(QStringLiteral("createCodeButton")));
        s.screenshot(QStringLiteral("devices-demo.png"));

        s.view.click(s.item(QStringLiteral("createCodeButton")));
        QTRY_VERIFY(s.shown(QStringLiteral("registrationDialog")));
        QQuickItem *submit = s.item(QStringLiteral("dialogSubmit"));
        QVERIFY(!submit->isEnabled()); // an empty name cannot be sent
        s.view.type(s.item(QStringLiteral("deviceNameField")), QStringLiteral("Workstation 02"));
        QTRY_VERIFY(submit->isEnabled());
        s.view.click(submit);
        QTRY_VERIFY(s.shown(QStringLiteral("issuedCode")));
        QVERIFY(s.item(QStringLiteral("installCommandText"))->property("text").toString().contains(
            QStringLiteral("tessivo-agent enroll --server ")));
        s.screenshot(QStringLiteral("registration-result-demo.png"));

        s.view.click(s.item(QStringLiteral("registrationDone")));
        QTRY_VERIFY(!s.shown(QStringLiteral("registrationDialog")));
        // Opened again: the form, empty, with the new code among the open ones.
        s.view.click(s.item(QStringLiteral("createCodeButton")));
        QTRY_VERIFY(s.shown(QStringLiteral("deviceNameField")));
        QVERIFY(!s.shown(QStringLiteral("issuedCode")));
        QTRY_VERIFY(s.shown(QStringLiteral("openCodes")));
    }

    void selectingADeviceStartsThePageOver()
    {
        DemoShell s;
        s.controller()->navigation()->navigate(QStringLiteral("devices"));
        QTRY_VERIFY(s.shown(QStringLiteral("deviceList")));
        s.view.click(s.item(QStringLiteral("tab_storage")));
        s.view.type(s.item(QStringLiteral("deviceSearch")), QStringLiteral("e"));
        const QJsonArray devices = s.controller()->workspace()->current()->devices;
        const QString second = devices.at(1)[QStringLiteral("id")].toString();
        s.view.click(s.item(QStringLiteral("device_") + second));
        QTRY_COMPARE(s.controller()->navigation()->effectiveDeviceId(), second);
        QTRY_COMPARE(s.item(QStringLiteral("deviceDetail"))->property("deviceId").toString(), second);
        QCOMPARE(s.item(QStringLiteral("deviceDetail"))->property("tab").toString(), QStringLiteral("overview"));
        QCOMPARE(s.item(QStringLiteral("deviceSearch"))->property("text").toString(), QString());

        s.view.click(s.item(QStringLiteral("deviceSettingsButton")));
        QTRY_COMPARE(s.item(QStringLiteral("deviceDetail"))->property("tab").toString(), QStringLiteral("modules"));
    }
};

QTEST_MAIN(TestDevicePages)
#include "tst_devicepages.moc"
