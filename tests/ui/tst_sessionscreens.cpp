// test-links: tessivo_host tessivo_views
// The main window through a session's screens: a failed first load, sign-out
// after a verification link, and screens that rest when nothing happens.
#include "AwaitTask.h"
#include "ControllerFixture.h"
#include "FakeService.h"
#include "PageDialogs.h"
#include "ViewHarness.h"
#include "app/core/Navigation.h"
#include "app/core/Toasts.h"

#include <QGuiApplication>
#include <QQmlExtensionPlugin>
#include <QStyleHints>
#include <QTest>

#include "ViewPlugins.h"

namespace {

const QString VerifyPath = QStringLiteral("/api/v1/auth/email/verify");

struct MainView {
    FakeService service;
    ControllerFixture fixture;
    ViewHarness view;
    QQuickWindow *window = nullptr;

    explicit MainView(const QString &start) : fixture(start)
    {
        service.organizations = {organization(QStringLiteral("org-1"), QStringLiteral("Norvale GmbH"))};
        fixture.transport.answer = [this](const HttpRequest &request) { return service.answer(request); };
        window = view.loadWindow(
            QStringLiteral("Main.qml"),
            {{QStringLiteral("controller"), QVariant::fromValue(fixture.controller.get())}});
    }

    Session *session() const { return fixture.controller->session(); }
    QQuickItem *item(const char *name) const { return view.find(QLatin1String(name)); }
    bool shown(const char *name) const { return ViewHarness::shown(item(name)); }
    QString text(const char *name) const { return item(name)->property("text").toString(); }

    // Waits for the verification of the start link to end in the sign-in form.
    bool verified()
    {
        return QTest::qWaitFor([this] { return shown("noticeBox") && shown("submitButton"); });
    }

    void signInThroughTheForm()
    {
        view.type(item("emailFieldInput"), QStringLiteral("anna@example.com"));
        view.type(item("passwordFieldInput"), QStringLiteral("geheim"));
        view.click(item("submitButton"));
    }

    // Frames the window renders within the given time.
    int framesWithin(int ms)
    {
        int frames = 0;
        const auto counter = QObject::connect(window, &QQuickWindow::frameSwapped, [&frames] { ++frames; });
        QTest::qWait(ms);
        QObject::disconnect(counter);
        return frames;
    }
};

} // namespace

class TestSessionScreens : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        HostApplication::applyLook();
        // A blinking text cursor repaints on purpose; the spinners must not.
        QGuiApplication::styleHints()->setCursorFlashTime(0);
    }

    // A first load that fails brings back the form as it was, with the
    // load's error, and the verification link is not sent again.
    void failedFirstLoadKeepsTheForm()
    {
        MainView s(QStringLiteral("/verify-email?token=v-1"));
        QVERIFY2(s.window, qPrintable(s.view.errors()));
        QVERIFY(s.verified());
        s.service.failOrganizations = true;
        s.signInThroughTheForm();

        QTRY_VERIFY(s.shown("errorBox"));
        QCOMPARE(s.session()->screen(), Session::Screen::SignIn);
        QVERIFY(!s.session()->isSignedIn());
        QCOMPARE(s.text("errorBox"), QStringLiteral("Dienst vorübergehend nicht verfügbar."));
        QCOMPARE(s.text("emailFieldInput"), QStringLiteral("anna@example.com"));
        QCOMPARE(s.service.calls.value(VerifyPath), 1);
        QVERIFY(s.item("submitButton")->isEnabled());
    }

    // Sign-out of a session that began at a verification link shows the
    // sign-in form, not the used link again.
    void signOutAfterVerificationLinkSendsNothingAgain()
    {
        MainView s(QStringLiteral("/verify-email?token=v-1"));
        QVERIFY(s.verified());
        QCOMPARE(s.session()->startAddress().path(), QStringLiteral("/"));
        s.signInThroughTheForm();
        QTRY_VERIFY(s.shown("appShell"));

        QList<Session::Screen> screens;
        connect(s.session(), &Session::screenChanged, this, [&] { screens.append(s.session()->screen()); });
        QVERIFY(awaitTask(s.session()->logout()).ok());
        QTRY_VERIFY(s.shown("signInScreen"));
        QCOMPARE(screens, QList<Session::Screen>{Session::Screen::SignIn});
        QCOMPARE(s.text("signInHeading"), QStringLiteral("Willkommen zurück"));
        QCOMPARE(s.service.calls.value(VerifyPath), 1);
    }

    // A failed verification, and a link without a token, offer the way back.
    void verificationCardOffersTheWayBack()
    {
        MainView s(QStringLiteral("/verify-email"));
        QVERIFY(s.shown("backToLoginButton"));
        s.view.click(s.item("backToLoginButton"));
        QTRY_VERIFY(s.shown("submitButton"));
        QCOMPARE(s.text("signInHeading"), QStringLiteral("Willkommen zurück"));
    }

    // A link handed over by a later start: the sign-in screen opens afresh
    // in the link's mode (a verification is sent at once); the shell keeps
    // its session and says why the link was not taken.
    void handedOverLinks_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QString>("path"); // of the start address afterwards
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<int>("verifications");
        const QString ownSubtitle = QStringLiteral("Ihr Konto gilt für alle offiziellen Tessivo-Clients.");
        const QString loginSubtitle = QStringLiteral("Melden Sie sich mit Ihrem Tessivo-Konto an.");
        // The verification is sent at once and, done, leaves the form at "/".
        QTest::newRow("verification on the sign-in form")
            << "/"
            << "tessivo-control:/verify-email?token=v-2" << true << "/"
            << "Willkommen zurück" << loginSubtitle << 1;
        QTest::newRow("reset on the verification screen")
            << "/verify-email"
            << "tessivo-control:/reset-password?token=r-2" << true << "/reset-password"
            << "Neues Passwort" << ownSubtitle << 0;
        QTest::newRow("invitation on the reset screen")
            << "/reset-password?token=r-1"
            << "tessivo-control:/accept-invitation?token=i-2" << true << "/accept-invitation"
            << "Willkommen zurück"
            << "Melden Sie sich an oder erstellen Sie ein Konto, um die Einladung anzunehmen." << 0;
        QTest::newRow("no link: nothing changes") << "/"
                                                  << "tessivo-control:/" << false << "/"
                                                  << "Willkommen zurück" << loginSubtitle << 0;
        QTest::newRow("link without token: nothing changes")
            << "/"
            << "tessivo-control:/verify-email" << false << "/"
            << "Willkommen zurück" << loginSubtitle << 0;
        QTest::newRow("demo shell keeps its session")
            << "/?demo=1"
            << "tessivo-control:/verify-email?token=v-2" << false << "/"
            << ""
            << "" << 0;
    }
    void handedOverLinks()
    {
        QFETCH(QString, start);
        QFETCH(QString, link);
        QFETCH(bool, taken);
        QFETCH(QString, path);
        QFETCH(QString, heading);
        QFETCH(QString, subtitle);
        QFETCH(int, verifications);
        MainView s(start);
        QVERIFY2(s.window, qPrintable(s.view.errors()));

        QCOMPARE(s.session()->openLink(QUrl(link)), taken);
        if (heading.isEmpty()) {
            // The shell stays, with the reason in the error toast.
            QVERIFY(s.shown("appShell"));
            QTRY_COMPARE(
                s.fixture.controller->toasts()->error(),
                QStringLiteral("Der Link kann erst geöffnet werden, wenn Sie sich abgemeldet haben."));
        } else {
            QTRY_COMPARE(s.text("signInHeading"), heading);
            QCOMPARE(s.text("signInSubtitle"), subtitle);
        }
        QTRY_COMPARE(s.service.calls.value(VerifyPath), verifications);
        QCOMPARE(s.session()->startAddress().path(), path);
    }

    // Once settled, a screen renders nothing until something changes.
    void settledScreensRest_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("signIn");
        QTest::newRow("sign-in") << "/"
                                 << "" << false;
        QTest::newRow("registration") << "/"
                                      << "registerLink" << false;
        QTest::newRow("forgotten password") << "/"
                                            << "forgotLink" << false;
        QTest::newRow("new password") << "/reset-password?token=r-1"
                                      << "" << false;
        QTest::newRow("verification") << "/verify-email?token=v-1"
                                      << "" << false;
        QTest::newRow("organisation setup") << "/"
                                            << "" << true;
        QTest::newRow("demo shell") << "/?demo=1"
                                    << "" << false;
    }
    void settledScreensRest()
    {
        QFETCH(QString, start);
        QFETCH(QString, link);
        QFETCH(bool, signIn);
        MainView s(start);
        QVERIFY2(s.window, qPrintable(s.view.errors()));
        if (!link.isEmpty())
            s.view.click(s.item(qPrintable(link)));
        if (signIn) {
            s.service.organizations = {};
            s.signInThroughTheForm();
            QTRY_VERIFY(s.shown("organizationSetupScreen"));
        }
        // Let the verification end and the first frames settle.
        QTRY_VERIFY(!s.shown("verifyProgress"));
        QTRY_VERIFY_WITH_TIMEOUT(s.framesWithin(500) == 0, 8000);
        QCOMPARE(s.framesWithin(2000), 0);
    }

    // A console left open on any page, or with a dialog open, draws nothing
    // while nothing changes.
    void everyPageAndDialogRests()
    {
        MainView s(QStringLiteral("/?demo=1"));
        QVERIFY2(s.window, qPrintable(s.view.errors()));
        Navigation *navigation = s.fixture.controller->navigation();
        // Opening draws a few frames (the navigation's colour fades for a
        // fifth of a second); a list left animating toward its first row
        // drew some hundred.
        const auto rests = [&s](const char *what) {
            const int opening = s.framesWithin(2000);
            const QByteArray drawn = QByteArray::number(opening) + " frames while opening";
            if (!QTest::qVerify(opening < 40, what, drawn.constData(), __FILE__, __LINE__))
                return false;
            if (!QTest::qWaitFor([&s] { return s.framesWithin(500) == 0; }, 8000))
                return QTest::qVerify(false, what, "settles", __FILE__, __LINE__);
            return QTest::qVerify(s.framesWithin(1500) == 0, what, "rests", __FILE__, __LINE__);
        };
        for (const Pages::Entry &entry : Pages::all()) {
            navigation->navigate(entry.page);
            QTRY_VERIFY(s.shown(qPrintable(entry.key + QLatin1String("Page"))));
            if (!rests(qPrintable(entry.key)))
                return;
        }
        // Dialogs are popups of their page, not items.
        const auto open = [&s](const QString &page, const QString &dialog) {
            QQuickItem *pageItem = s.item(qPrintable(page));
            QObject *popup = pageItem ? pageItem->findChild<QObject *>(dialog) : nullptr;
            return popup && popup->property("opened").toBool();
        };
        for (const PageDialog &entry : pageDialogs()) {
            navigation->navigate(entry.page);
            QTRY_VERIFY2(s.shown(qPrintable(entry.opener)), qPrintable(entry.opener));
            s.view.click(s.item(qPrintable(entry.opener)));
            QTRY_VERIFY2(open(entry.pageName, entry.dialog), qPrintable(entry.dialog));
            if (!rests(qPrintable(entry.dialog)))
                return;
            // Dialogs close only by their buttons; leaving the page takes them along.
            navigation->navigate(Pages::Page::Overview);
            QTRY_VERIFY(s.shown("overviewPage"));
        }
    }
};

QTEST_MAIN(TestSessionScreens)
#include "tst_sessionscreens.moc"
