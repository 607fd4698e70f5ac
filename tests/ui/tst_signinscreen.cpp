// test-links: tessivo_host tessivo_views
#include "ControllerFixture.h"
#include "ViewHarness.h"
#include "app/screens/SignInViewModel.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlExtensionPlugin>
#include <QTest>

#include "ViewPlugins.h"

namespace {

// The sign-in screen over a real root controller without a session; the
// controller's transport is a recording fake.
struct SignInView {
    // Declared before the view so that it is destroyed after it: the screen uses the session that
    // the controller in this fixture owns.
    ControllerFixture fixture;
    ViewHarness view;
    QQuickItem *screen = nullptr;

    explicit SignInView(const QString &start, std::function<HttpResponse(const HttpRequest &)> answer = {})
        : fixture(start)
    {
        // Set before the screen is loaded, because a verification link with a token sends its
        // request without any action by the user. Without an answer function the transport keeps
        // its default.
        if (answer)
            fixture.transport.answer = std::move(answer);
        screen = view.loadItem(
            QStringLiteral("screens/SignInScreen.qml"),
            {{QStringLiteral("session"), QVariant::fromValue(fixture.controller->session())}});
    }

    // The view model is the screen's own "vm" property, so the pointer is good only as long as the
    // screen, and asking for it needs a screen that loaded.
    SignInViewModel *vm() const { return screen->property("vm").value<SignInViewModel *>(); }
    QQuickItem *item(const char *name) const { return view.find(QLatin1String(name)); }
    QString text(const char *name) const { return item(name)->property("text").toString(); }
    bool shown(const char *name) const { return ViewHarness::shown(item(name)); }
    void type(const char *input, const QString &text) { view.type(item(input), text); }
    void click(const char *name) { view.click(item(name)); }
};

// Whether the focus ring inside the control is drawn.
bool ringShown(QQuickItem *control)
{
    // Searches all levels below the control. isVisible() also takes hidden parents into account,
    // and a control without any ring gives false.
    const auto rings = control->findChildren<QQuickItem *>(QStringLiteral("focusRing"));
    return std::any_of(rings.begin(), rings.end(), [](QQuickItem *ring) { return ring->isVisible(); });
}

} // namespace

// Each test opens the screen at a start address of its own and works it through clicks and keys
// like a user. It then compares what the screen shows with what the recording transport was asked
// to send. Input that the form rejects must leave that record empty.
class TestSignInScreen : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { HostApplication::applyLook(); }

    void verifyLinkWithoutTokenShowsOnlyHeading()
    {
        SignInView s(QStringLiteral("/verify-email"));
        QVERIFY2(s.screen, qPrintable(s.view.errors()));
        QCOMPARE(s.text("signInHeading"), QStringLiteral("E-Mail wird bestätigt"));
        QCOMPARE(s.text("signInSubtitle"),
                 QStringLiteral("Ihr Konto gilt für alle offiziellen Tessivo-Clients."));
        // Goes through the parts that belong to other states of the same screen, the error box
        // included: a link without a token is not reported as an error. The item's name is passed
        // as the message, so a failure tells which one was visible.
        for (const char *name :
             {"nameField", "emailField", "passwordField", "passwordRepeatField", "mfaField", "submitButton",
              "accountLinks", "demoButton", "verifyProgress", "errorBox"})
            QVERIFY2(!s.shown(name), name);
        // No dead end: the way back to the sign-in form.
        QVERIFY(s.shown("backToLoginButton"));
        // The fake transport records a request the moment it is sent: no wait needed.
        QCoreApplication::processEvents();
        QVERIFY(s.fixture.transport.sent.isEmpty());
    }

    void verifyLinkIsCheckedAtOnce()
    {
        // Answers every request with status 410 and a German message in the body, which stands for
        // a link that has expired.
        SignInView s(QStringLiteral("/verify-email?token=abc"), [](const HttpRequest &) {
            HttpResponse response;
            response.status = 410;
            response.body = R"({"error":{"message":"Der Link ist abgelaufen."}})";
            return response;
        });
        // Busy from the start: only the progress notice.
        QVERIFY(s.shown("verifyProgress") || s.shown("errorBox"));
        QTRY_VERIFY(s.shown("errorBox"));
        // Comparing the whole list also proves that the token was sent once and not tried again
        // after the failure.
        QCOMPARE(s.fixture.transport.sentPaths(), QStringList{QStringLiteral("/api/v1/auth/email/verify")});
        QVERIFY(!s.shown("verifyProgress"));
        QVERIFY(!s.shown("submitButton"));
        QCOMPARE(s.text("signInHeading"), QStringLiteral("E-Mail wird bestätigt"));
    }

    void resetLinkWithoutTokenSendsNothing()
    {
        SignInView s(QStringLiteral("/reset-password"));
        QVERIFY(s.shown("passwordField"));
        QVERIFY(s.shown("passwordRepeatField"));
        QVERIFY(!s.shown("emailField"));
        const QString password = QStringLiteral("zwoelf-zeichen");
        // Both fields get the same text, so the complaint about differing passwords cannot come
        // first and the missing token is what gets reported.
        s.type("passwordFieldInput", password);
        s.type("passwordRepeatFieldInput", password);
        s.click("submitButton");
        QTRY_VERIFY(s.shown("errorBox"));
        QCOMPARE(s.item("errorBox")->property("text").toString(),
                 QStringLiteral("Der Link enthält kein Reset-Token."));
        QVERIFY(s.fixture.transport.sent.isEmpty());
        // The refusal must not leave the form busy, or it could not be used again.
        QVERIFY(!s.vm()->busy());
    }

    void invitationLinkChangesSubtitle_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("subtitle");
        QTest::newRow("with token")
            << "/accept-invitation?token=inv-1"
            << "Melden Sie sich an oder erstellen Sie ein Konto, um die Einladung anzunehmen.";
        // An empty token counts as no invitation: the subtitle is the same as for the plain start
        // address.
        QTest::newRow("empty token") << "/accept-invitation?token="
                                     << "Melden Sie sich mit Ihrem Tessivo-Konto an.";
        QTest::newRow("no link") << "/"
                                 << "Melden Sie sich mit Ihrem Tessivo-Konto an.";
    }
    void invitationLinkChangesSubtitle()
    {
        QFETCH(QString, start);
        QFETCH(QString, subtitle);
        SignInView s(start);
        // The heading, the account links and the demo button are the same in all rows; the
        // invitation changes only the subtitle.
        QCOMPARE(s.text("signInHeading"), QStringLiteral("Willkommen zurück"));
        QCOMPARE(s.text("signInSubtitle"), subtitle);
        QVERIFY(s.shown("accountLinks"));
        QVERIFY(s.shown("demoButton"));
    }

    void registerWithDifferentPasswords()
    {
        SignInView s(QStringLiteral("/"));
        s.click("registerLink");
        QCOMPARE(s.text("signInHeading"), QStringLiteral("Konto erstellen"));
        QVERIFY(s.shown("nameField"));
        s.type("nameFieldInput", QStringLiteral("Anna Berg"));
        s.type("emailFieldInput", QStringLiteral("anna@example.com"));
        // The two passwords differ only in the last digit; all other fields are filled, so nothing
        // else can stop the form.
        s.type("passwordFieldInput", QStringLiteral("korrekt-pferd-1"));
        s.type("passwordRepeatFieldInput", QStringLiteral("korrekt-pferd-2"));
        s.click("submitButton");
        // Compared without waiting, because the form makes this check itself within the click and
        // needs no answer from the server.
        QCOMPARE(s.item("errorBox")->property("text").toString(),
                 QStringLiteral("Die Passwörter stimmen nicht überein."));
        QVERIFY(s.shown("errorBox"));
        // The fake transport records a request the moment it is sent: no wait needed.
        QCoreApplication::processEvents();
        QVERIFY(s.fixture.transport.sent.isEmpty());

        // Back to sign-in and again to registration: passwords emptied, the rest kept.
        s.click("backToLoginButton");
        QVERIFY(!s.shown("errorBox"));
        s.click("registerLink");
        QCOMPARE(s.text("passwordFieldInput"), QString());
        QCOMPARE(s.text("passwordRepeatFieldInput"), QString());
        QCOMPARE(s.text("nameFieldInput"), QStringLiteral("Anna Berg"));
        QCOMPARE(s.text("emailFieldInput"), QStringLiteral("anna@example.com"));
    }

    void secondFactorIsTypedInCapitalsAndSent()
    {
        SignInView s(QStringLiteral("/"));
        s.type("mfaFieldInput", QStringLiteral("ab12cd"));
        // The field and the view model must both hold the capitals, since the request is checked
        // for "AB12CD" as well.
        QCOMPARE(s.text("mfaFieldInput"), QStringLiteral("AB12CD"));
        QCOMPARE(s.vm()->mfaCode(), QStringLiteral("AB12CD"));
        s.type("emailFieldInput", QStringLiteral("anna@example.com"));
        s.type("passwordFieldInput", QStringLiteral("geheim"));
        s.view.pressKey(Qt::Key_Return); // Enter sends the form
        QTRY_COMPARE(s.fixture.transport.sent.size(), 1);
        // A copy, so the request stays readable whatever the transport records later.
        const HttpRequest login = s.fixture.transport.sent.constFirst();
        QCOMPARE(login.url.path(), QStringLiteral("/api/v1/auth/login"));
        const QJsonObject body = QJsonDocument::fromJson(login.body).object();
        QCOMPARE(body.value(QStringLiteral("mfa_code")).toString(), QStringLiteral("AB12CD"));
        // Lets the answer arrive before the view and the controller are taken down.
        QTRY_VERIFY(!s.vm()->busy());
    }

    void resendWithEmptyEmail()
    {
        SignInView s(QStringLiteral("/"));
        // The link uses the address from the email field, which is still empty here, so the click
        // must end in a message and not in a request.
        s.click("resendLink");
        QVERIFY(s.shown("errorBox"));
        QCOMPARE(s.item("errorBox")->property("text").toString(),
                 QStringLiteral("Geben Sie zuerst Ihre E-Mail-Adresse ein."));
        // The fake transport records a request the moment it is sent: no wait needed.
        QCoreApplication::processEvents();
        QVERIFY(s.fixture.transport.sent.isEmpty());
    }

    void invalidFieldIsPointedOut()
    {
        SignInView s(QStringLiteral("/"));
        // With the password filled in, the empty email field is the one the form has to object to.
        s.type("passwordFieldInput", QStringLiteral("geheim"));
        s.click("submitButton");
        // A rejected form shows it in three places: the focus moves to the field, the view model
        // names it as "email", and the input carries the "invalid" mark.
        QVERIFY(s.item("emailFieldInput")->hasActiveFocus());
        QCOMPARE(s.vm()->invalidField(), QStringLiteral("email"));
        QVERIFY(s.item("emailFieldInput")->property("invalid").toBool());
        // The fake transport records a request the moment it is sent: no wait needed.
        QCoreApplication::processEvents();
        QVERIFY(s.fixture.transport.sent.isEmpty());
        // Typing into the field takes the mark away.
        s.type("emailFieldInput", QStringLiteral("a"));
        QVERIFY(!s.item("emailFieldInput")->property("invalid").toBool());
    }

    void busyButtonShowsWaitText()
    {
        SignInView s(QStringLiteral("/"));
        s.click("forgotLink");
        // The button is labelled after the form's current mode, so this also confirms that the
        // link has switched it.
        QCOMPARE(s.text("submitButton"), QStringLiteral("Passwort vergessen"));
        s.type("emailFieldInput", QStringLiteral("anna@example.com"));
        // Holds the answer back so that the busy state lasts long enough for the checks after the
        // click.
        s.fixture.transport.delayMs = 300;
        s.click("submitButton");
        QVERIFY(s.vm()->busy());
        QVERIFY(!s.item("submitButton")->isEnabled());
        QCOMPARE(s.item("submitButton")->property("busyText").toString(), QStringLiteral("Bitte warten …"));
        QTRY_VERIFY(s.shown("noticeBox"));
        // When the notice appears, the form must be usable again.
        QVERIFY(s.item("submitButton")->isEnabled());
        QCOMPARE(s.fixture.transport.sentPaths(),
                 QStringList{QStringLiteral("/api/v1/auth/password/forgot")});
    }

    void keyboardFocusShowsTheRing()
    {
        SignInView s(QStringLiteral("/"));
        QQuickItem *submit = s.item("submitButton");
        // Starts in the field just before the submit button, so that a single Tab brings the focus
        // there by keyboard.
        s.click("mfaFieldInput");
        s.view.pressKey(Qt::Key_Tab);
        QVERIFY(submit->hasActiveFocus());
        QVERIFY(ringShown(submit));
        // A mouse click gives focus without the ring.
        s.click("demoButton");
        QVERIFY(s.item("demoButton")->hasActiveFocus());
        QVERIFY(!ringShown(s.item("demoButton")));
        // The ring must also be gone from the button that had the focus before.
        QVERIFY(!ringShown(submit));
    }

    // Tab walks the form top to bottom, Shift+Tab back; Enter in a field sends it.
    void tabOrderAndEnter()
    {
        SignInView s(QStringLiteral("/"));
        // The expected order of the Tab stops. The first is reached by a click, so the loop starts
        // at 1 and presses Tab once for each of the remaining three.
        const QList<const char *> order{"emailFieldInput", "passwordFieldInput", "mfaFieldInput",
                                        "submitButton"};
        s.click(order.first());
        for (qsizetype i = 1; i < order.size(); ++i) {
            s.view.pressKey(Qt::Key_Tab);
            QVERIFY2(s.item(order.at(i))->hasActiveFocus(), order.at(i));
        }
        // On past the account links to the demo, then back again.
        bool reachedDemo = false;
        // Allows up to six presses and stops at the demo button, so the number of account links in
        // between is not fixed by this test.
        for (int i = 0; i < 6 && !reachedDemo; ++i) {
            s.view.pressKey(Qt::Key_Tab);
            reachedDemo = s.item("demoButton")->hasActiveFocus();
        }
        QVERIFY(reachedDemo);
        s.click("passwordFieldInput");
        // Qt reports Shift+Tab as the key Backtab with Shift held, so it is sent in that form.
        QTest::keyClick(s.item("passwordFieldInput")->window(), Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(s.item("emailFieldInput")->hasActiveFocus());

        s.type("emailFieldInput", QStringLiteral("anna@example.com"));
        s.type("passwordFieldInput", QStringLiteral("geheim"));
        s.view.pressKey(Qt::Key_Return);
        // The request may go out a little after the key press, so the record is awaited before its
        // first path is read.
        QTRY_VERIFY(!s.fixture.transport.sentPaths().isEmpty());
        QVERIFY(s.fixture.transport.sentPaths().first().endsWith(QStringLiteral("/auth/login")));
    }

    void demoButtonOpensTheDemo()
    {
        SignInView s(QStringLiteral("/"));
        s.click("demoButton");
        // The demo needs no login, so the shell must be the current screen as soon as the click
        // returns.
        QCOMPARE(s.fixture.controller->session()->screen(), Session::Screen::Shell);
        QVERIFY(s.fixture.controller->session()->isDemo());
    }
};

// Generates main() for this test program; the moc include below it belongs to the class defined in
// this .cpp file.
QTEST_MAIN(TestSignInScreen)
#include "tst_signinscreen.moc"
