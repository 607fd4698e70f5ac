// test-links: tessivo_host tessivo_views
#include "AwaitTask.h"
#include "ControllerFixture.h"
#include "FakeService.h"
#include "Screenshots.h"
#include "ViewHarness.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlExtensionPlugin>
#include <QTest>

#include "ViewPlugins.h"

namespace {

// The main window over a real root controller, showing the profile page.
struct ProfileView {
    // Answers the requests that answer() does not handle itself; a test fills its records before
    // signing in.
    FakeService service;
    // Answers an invitation with this status (200 with the record otherwise).
    int invitationStatus = 200;
    // Declared before `view`, so it is destroyed after it: the window's QML is gone before the
    // controller it was given.
    ControllerFixture fixture;
    ViewHarness view;
    QQuickWindow *window = nullptr;

    explicit ProfileView(const QString &start = QStringLiteral("/?demo=1")) : fixture(start)
    {
        // The handler captures `this`, so a ProfileView must stay where it was built. It is
        // installed before the window loads, so requests made by the pages already reach answer().
        fixture.transport.answer = [this](const HttpRequest &request) { return answer(request); };
        window = view.loadWindow(
            QStringLiteral("Main.qml"),
            {{QStringLiteral("controller"), QVariant::fromValue(fixture.controller.get())}});
    }

    // The fake service, with roles and the invitation endpoint added.
    HttpResponse answer(const HttpRequest &request)
    {
        const QString path = request.url.path();
        // Owner comes first and Viewer second; the invite test relies on this order to show that
        // the preselected role is not simply the first one.
        if (path.endsWith(QLatin1String("/roles"))) {
            const QJsonArray roles{QJsonObject{{"id", "r-owner"}, {"key", "owner"}, {"name", "Owner"}},
                                   QJsonObject{{"id", "r-view"}, {"key", "viewer"}, {"name", "Viewer"}}};
            return envelope(200, QJsonObject{{"data", roles}});
        }
        // Only a POST is taken here; reading the invitations falls through to the fake service.
        if (path.endsWith(QLatin1String("/invitations")) && request.method == "POST") {
            // Any status but 200 is sent back as it is with an error message, so 409 gives a
            // refusal. The value 200 stands for success and is answered with 201.
            if (invitationStatus != 200)
                return envelope(
                    invitationStatus,
                    QJsonObject{{"error", QJsonObject{{"message", "Adresse ist bereits eingeladen."}}}});
            // The new record is the request body with an id and a status added, so the address and
            // role sent by the dialog come back in it.
            QJsonObject invitation = QJsonDocument::fromJson(request.body).object();
            invitation.insert("id", "i-new");
            invitation.insert("status", "pending");
            return envelope(201, QJsonObject{{"data", invitation}});
        }
        return service.answer(request);
    }

    static HttpResponse envelope(int status, const QJsonObject &body)
    {
        HttpResponse response;
        response.status = status;
        response.body = QJsonDocument(body).toJson(QJsonDocument::Compact);
        return response;
    }

    RootController *controller() const { return fixture.controller.get(); }
    QQuickItem *item(const QString &name) const { return view.find(name); }
    bool shown(const QString &name) const { return ViewHarness::shown(item(name)); }
    // The item must exist, as its property is read without a null check; tests wait for the tab or
    // dialog first.
    QString text(const QString &name) const { return item(name)->property("text").toString(); }

    // The invite dialog is a popup, found below the view that owns it.
    bool inviteOpen() const
    {
        QQuickItem *view = item(QStringLiteral("administrationView"));
        // A view that is not built yet gives a null dialog, which counts as closed.
        QObject *dialog = view ? view->findChild<QObject *>(QStringLiteral("inviteDialog")) : nullptr;
        return dialog && dialog->property("visible").toBool();
    }

    // A missing item records a failure under its name, but QVERIFY2 returns only from this helper,
    // so the calling test runs on.
    void click(const QString &name)
    {
        QQuickItem *target = item(name);
        QVERIFY2(target, qPrintable(name));
        view.click(target);
    }

    void openProfile()
    {
        controller()->navigation()->navigate(Pages::Page::Profile);
        QTRY_VERIFY(shown(QStringLiteral("profilePage")));
    }

    void save(const QString &name) { QVERIFY(view.grabSettled().save(Screenshots::path(name))); }
};

} // namespace

class TestProfilePage : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before the other slots, so the look is in place before any window is loaded.
    void initTestCase() { HostApplication::applyLook(); }

    void tabsKeepTheFormAndReopeningStartsOver()
    {
        ProfileView p;
        QVERIFY2(p.window, qPrintable(p.view.errors()));
        p.openProfile();
        QVERIFY(p.shown("accountTab"));
        // The button needs both the password and the confirmation word, so it starts disabled.
        QVERIFY(!p.item("deleteAccountButton")->isEnabled());

        p.view.type(p.item("deletionPasswordInput"), "geheim");
        // The leading blank is deliberate: the confirmation is accepted with it, yet the field
        // must later still hold exactly what was typed.
        p.view.type(p.item("deletionConfirmationInput"), " delete");
        QTRY_VERIFY(p.item("deleteAccountButton")->isEnabled());

        p.click("profileTabs_advanced");
        QTRY_VERIFY(p.shown("advancedTab"));
        QVERIFY(!p.shown("accountTab"));
        p.click("profileTabs_organizations");
        QTRY_VERIFY(p.shown("administrationView"));
        p.click("profileTabs_account");
        QTRY_VERIFY(p.shown("accountTab"));
        // Both entries survive a round through the other two tabs, and the button is still enabled
        // without typing again.
        QCOMPARE(p.text("deletionPasswordInput"), QStringLiteral("geheim"));
        QCOMPARE(p.text("deletionConfirmationInput"), QStringLiteral(" delete"));
        QVERIFY(p.item("deleteAccountButton")->isEnabled());

        // From the sidebar's profile card the page is made afresh.
        p.click("nav_overview");
        // Waits until the old page is really gone; otherwise the next check for the account tab
        // could be met by the page that still holds the entries.
        QTRY_VERIFY(!p.item("profilePage"));
        p.click("profileCard");
        QTRY_VERIFY(p.shown("accountTab"));
        QCOMPARE(p.text("deletionPasswordInput"), QString());
        QCOMPARE(p.text("deletionConfirmationInput"), QString());
        QVERIFY(!p.item("deleteAccountButton")->isEnabled());
    }

    // Live over the fake service: a refused invitation keeps the dialog and
    // its entries, an accepted one closes it and lists the invitation.
    void inviteDialogClosesOnSuccessKeepsEntriesOnFailure()
    {
        // Starts without the demo parameter, so the records come from the fake service and the
        // invitation goes through answer().
        ProfileView p(QStringLiteral("/"));
        QVERIFY2(p.window, qPrintable(p.view.errors()));
        // The leading :: is needed because the local variable has the same name as the function
        // and hides it in its own initialiser.
        QJsonObject organization = ::organization(QStringLiteral("org-1"), QStringLiteral("Acme"));
        organization.insert(QStringLiteral("permissions"), QJsonArray{"members.read", "members.invite"});
        // In place before signing in, so whatever the login loads already includes the
        // organization and its permissions.
        p.service.organizations = QJsonArray{organization};
        QVERIFY(awaitTask(p.controller()->session()->login(QStringLiteral("anna@example.com"),
                                                           QStringLiteral("geheim")))
                    .ok());
        p.openProfile();
        p.click("profileTabs_organizations");
        QTRY_VERIFY(p.shown("inviteMemberButton"));
        p.click("inviteMemberButton");
        QTRY_VERIFY(p.inviteOpen());
        p.view.type(p.item("inviteEmailInput"), "neu@example.com");
        QCOMPARE(p.item("inviteRoleSelect")->property("currentText").toString(), QStringLiteral("Viewer"));

        p.invitationStatus = 409;
        p.click("dialogSubmit");
        // The text is the message from the 409 body, carried through to the toast.
        QTRY_COMPARE(p.controller()->toasts()->error(), QStringLiteral("Adresse ist bereits eingeladen."));
        // The button is enabled again only when the refused request has been dealt with, so the
        // checks below see the dialog's final state and the second click can take effect.
        QTRY_VERIFY(p.item("dialogSubmit")->isEnabled());
        QVERIFY(p.inviteOpen());
        QCOMPARE(p.text("inviteEmailInput"), QStringLiteral("neu@example.com"));
        QCOMPARE(p.item("inviteRoleSelect")->property("currentText").toString(), QStringLiteral("Viewer"));
        // A refused invitation must leave no record behind in the workspace.
        QVERIFY(p.controller()->workspace()->current()->invitations.isEmpty());

        p.invitationStatus = 200;
        p.click("dialogSubmit");
        QTRY_VERIFY(!p.inviteOpen());
        // Checked without waiting: by the time the dialog has closed, the record must be in the
        // workspace.
        QCOMPARE(p.controller()->workspace()->current()->invitations.size(), 1);
        p.click("administrationTabs_invitations");
        QTRY_VERIFY(p.shown("invitationRow_0"));

        // Opened again, the dialog starts with an empty address.
        p.click("inviteMemberButton");
        QTRY_VERIFY(p.inviteOpen());
        QCOMPARE(p.text("inviteEmailInput"), QString());
    }

    // Walks through the profile and administration tabs in demo mode and saves a picture of each.
    // The tab names double as the ends of the object names and of the file names.
    void screenshots()
    {
        ProfileView p;
        QVERIFY2(p.window, qPrintable(p.view.errors()));
        p.openProfile();
        for (const QString tab : {"account", "advanced"}) {
            p.click("profileTabs_" + tab);
            p.save("profile-" + tab + ".png");
        }
        p.click("profileTabs_organizations");
        for (const QString tab : {"members", "invitations", "roles", "settings"}) {
            p.click("administrationTabs_" + tab);
            p.save("administration-" + tab + ".png");
        }
        // The demo owner may invite.
        p.click("inviteMemberButton");
        QTRY_VERIFY(p.inviteOpen());
        p.save("administration-invite.png");
        // Guards against a blank window, which would be saved without complaint but hold hardly
        // any colours.
        QVERIFY(Screenshots::distinctColours(p.view.grab()) > 20);
    }
};

QTEST_MAIN(TestProfilePage)
#include "tst_profilepage.moc"
