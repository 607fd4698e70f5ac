// test-links: tessivo_app
#include "AwaitTask.h"
#include "app/screens/OrganizationSetupViewModel.h"
#include "app/screens/SignInRules.h"
#include "app/screens/SignInViewModel.h"

#include <QCoroTimer>
#include <QJsonObject>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

Q_DECLARE_METATYPE(std::optional<Failure>)
Q_DECLARE_METATYPE(Failure)

namespace {

// Answers after one turn of the event loop, like a network would.
QCoro::Task<> nextTurn()
{
    QTimer later;
    later.setSingleShot(true);
    later.start(0);
    co_await later;
}

// Records every callback and answers with the configured outcome.
struct FakeSignIn {
    QStringList calls;
    QStringList lastArguments;
    std::optional<Failure> failure; // every callback fails with this when set
    QJsonObject registeredUser{{QStringLiteral("is_email_verified"), false}};
    int demoCalls = 0;
    int linksUsed = 0;

    SignInActions actions()
    {
        SignInActions a;
        a.login = [this](QString email, QString password, QString code) {
            return answer(QStringLiteral("login"), {email, password, code});
        };
        a.registerAccount = [this](QString email, QString password, QString name) {
            return answerUser({email, password, name});
        };
        a.forgotPassword = [this](QString email) { return answer(QStringLiteral("forgot"), {email}); };
        a.resetPassword = [this](QString token, QString password) {
            return answer(QStringLiteral("reset"), {token, password});
        };
        a.verifyEmail = [this](QString token) { return answer(QStringLiteral("verify"), {token}); };
        a.resendVerification = [this](QString email) { return answer(QStringLiteral("resend"), {email}); };
        a.demo = [this] { ++demoCalls; };
        a.linkUsed = [this] { ++linksUsed; };
        return a;
    }

    QCoro::Task<Result<void>> answer(QString name, QStringList arguments)
    {
        calls << name;
        lastArguments = arguments;
        auto pending = nextTurn();
        co_await pending;
        if (failure)
            co_return *failure;
        co_return Result<void>{};
    }

    QCoro::Task<Result<QJsonObject>> answerUser(QStringList arguments)
    {
        calls << QStringLiteral("register");
        lastArguments = arguments;
        auto pending = nextTurn();
        co_await pending;
        if (failure)
            co_return *failure;
        co_return registeredUser;
    }
};

QUrl address(const QString &pathAndQuery) { return QUrl(QStringLiteral("tessivo-control:") + pathAndQuery); }

const QString LongPassword = QStringLiteral("korrekt-pferd-1");

} // namespace

using Mode = SignInViewModel::Mode;

class TestSignInViewModel : public QObject
{
    Q_OBJECT
private slots:
    void startAddressChoosesModeAndLink_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<bool>("invitation");
        QTest::addColumn<QString>("subtitle");
        const QString ordinary = QStringLiteral("Melden Sie sich mit Ihrem Tessivo-Konto an.");
        const QString invited
            = QStringLiteral("Melden Sie sich an oder erstellen Sie ein Konto, um die Einladung anzunehmen.");
        const QString account = QStringLiteral("Ihr Konto gilt für alle offiziellen Tessivo-Clients.");
        QTest::newRow("root") << "/" << Mode::Login << false << false << ordinary;
        QTest::newRow("verify with token")
            << "/verify-email?token=abc" << Mode::Verify << true << false << account;
        QTest::newRow("verify without token") << "/verify-email" << Mode::Verify << false << false << account;
        QTest::newRow("verify under prefix")
            << "/app/de/verify-email?token=t" << Mode::Verify << true << false << account;
        QTest::newRow("reset without token") << "/reset-password" << Mode::Reset << false << false << account;
        QTest::newRow("invitation") << "/accept-invitation?token=inv" << Mode::Login << false << true
                                    << invited;
        QTest::newRow("invitation, empty token")
            << "/accept-invitation?token=" << Mode::Login << false << false << ordinary;
        QTest::newRow("invitation, no token")
            << "/accept-invitation" << Mode::Login << false << false << ordinary;
        QTest::newRow("segment not at the end")
            << "/verify-email/x?token=t" << Mode::Login << false << false << ordinary;
        QTest::newRow("demo query") << "/?demo=1" << Mode::Login << false << false << ordinary;
    }
    void startAddressChoosesModeAndLink()
    {
        QFETCH(QString, start);
        QFETCH(Mode, mode);
        QFETCH(bool, busy);
        QFETCH(bool, invitation);
        QFETCH(QString, subtitle);
        FakeSignIn fake;
        SignInViewModel vm(fake.actions(), address(start));
        QCOMPARE(vm.mode(), mode);
        QCOMPARE(vm.busy(), busy);
        QCOMPARE(vm.invitationLink(), invitation);
        QCOMPARE(vm.subtitle(), subtitle);
    }

    void headingsAndShownPartsFollowTheMode()
    {
        FakeSignIn fake;
        SignInViewModel vm(fake.actions(), address(QStringLiteral("/")));
        QCOMPARE(vm.heading(), QStringLiteral("Willkommen zurück"));
        QVERIFY(vm.showEmail() && vm.showPassword() && vm.showMfaCode() && !vm.showName());
        QVERIFY(vm.showAccountLinks() && vm.showDemo() && !vm.showBackToLogin());
        QCOMPARE(vm.passwordMinLength(), 1);

        vm.switchMode(Mode::Register);
        QCOMPARE(vm.heading(), QStringLiteral("Konto erstellen"));
        QVERIFY(vm.showName() && vm.showEmail() && vm.showPasswordRepeat() && !vm.showMfaCode());
        QVERIFY(vm.showBackToLogin() && !vm.showDemo() && !vm.showAccountLinks());
        QCOMPARE(vm.passwordMinLength(), 12);

        vm.switchMode(Mode::Forgot);
        QCOMPARE(vm.heading(), QStringLiteral("Passwort vergessen"));
        QVERIFY(vm.showEmail() && !vm.showPassword() && !vm.showPasswordRepeat());

        SignInViewModel reset(fake.actions(), address(QStringLiteral("/reset-password?token=r")));
        QCOMPARE(reset.heading(), QStringLiteral("Neues Passwort"));
        QVERIFY(!reset.showEmail() && reset.showPassword() && reset.showPasswordRepeat());

        SignInViewModel verify(fake.actions(), address(QStringLiteral("/verify-email")));
        QCOMPARE(verify.heading(), QStringLiteral("E-Mail wird bestätigt"));
        QVERIFY(!verify.showEmail() && !verify.showPassword() && !verify.showSubmit());
        QVERIFY(!verify.showAccountLinks() && !verify.showDemo());
        // A link without a token is no dead end: the way back is offered.
        QVERIFY(verify.showBackToLogin());
        // While a link is being checked, it is not.
        SignInViewModel checking(fake.actions(), address(QStringLiteral("/verify-email?token=v")));
        QVERIFY(checking.busy() && !checking.showBackToLogin());
    }

    void linkOnlyModesAreNotChosenByTheUser_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("reset") << int(Mode::Reset);
        QTest::newRow("verify") << int(Mode::Verify);
        QTest::newRow("no mode") << 17; // what a view could pass as a number
    }
    void linkOnlyModesAreNotChosenByTheUser()
    {
        QFETCH(int, mode);
        FakeSignIn fake;
        SignInViewModel vm(fake.actions(), address(QStringLiteral("/")));
        vm.switchMode(Mode::Register);
        QVERIFY(QMetaObject::invokeMethod(&vm, "switchMode", Q_ARG(SignInViewModel::Mode, Mode(mode))));
        QCOMPARE(vm.mode(), Mode::Register);
        QVERIFY(vm.showName());
    }

    void verificationLinkIsSentAtOnce_data()
    {
        QTest::addColumn<std::optional<Failure>>("failure");
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("notice");
        QTest::newRow("confirmed") << std::optional<Failure>() << Mode::Login << ""
                                   << "Ihre E-Mail-Adresse wurde bestätigt. Sie können sich jetzt anmelden.";
        QTest::newRow("service message")
            << std::optional(Failure::api(400, QStringLiteral("Token abgelaufen."))) << Mode::Verify
            << "Token abgelaufen."
            << "";
        QTest::newRow("host text is not shown")
            << std::optional(Failure::host(QStringLiteral("intern"))) << Mode::Verify
            << "Der Bestätigungslink ist ungültig oder abgelaufen."
            << "";
    }
    void verificationLinkIsSentAtOnce()
    {
        QFETCH(std::optional<Failure>, failure);
        QFETCH(Mode, mode);
        QFETCH(QString, error);
        QFETCH(QString, notice);
        FakeSignIn fake;
        fake.failure = failure;
        SignInViewModel vm(fake.actions(), address(QStringLiteral("/verify-email?token=v%2B1")));
        QVERIFY(vm.busy());
        QVERIFY(vm.showVerifyProgress());
        QCoro::waitFor(vm.start());
        QCOMPARE(fake.calls, QStringList{QStringLiteral("verify")});
        QCOMPARE(fake.lastArguments, QStringList{QStringLiteral("v+1")});
        QCOMPARE(vm.mode(), mode);
        QCOMPARE(vm.errorText(), error);
        QCOMPARE(vm.noticeText(), notice);
        QVERIFY(!vm.busy());
        // Used either way: a later sign-out does not open the link again;
        // a failed check offers the way back (a confirmed one shows the form).
        QCOMPARE(fake.linksUsed, 1);
        QCOMPARE(vm.showBackToLogin(), mode == Mode::Verify);
    }

    void verifyWithoutTokenSendsNothing()
    {
        FakeSignIn fake;
        SignInViewModel vm(fake.actions(), address(QStringLiteral("/verify-email")));
        QCoro::waitFor(vm.start());
        QVERIFY(fake.calls.isEmpty());
        QCOMPARE(vm.submit(), QString());
        QVERIFY(fake.calls.isEmpty());
    }

    void lateVerificationResultIsDropped()
    {
        FakeSignIn fake;
        QPointer<SignInViewModel> vm
            = new SignInViewModel(fake.actions(), address(QStringLiteral("/verify-email?token=t")));
        vm->start(); // runs on
        delete vm;
        QTest::qWait(20); // the answer arrives after the screen went away
        QCOMPARE(fake.calls, QStringList{QStringLiteral("verify")});
    }

    void formIsSentOnlyWhenEveryShownFieldIsValid_data()
    {
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("repeat");
        QTest::addColumn<QString>("invalid");
        const QString mail = QStringLiteral("anna@example.com");
        QTest::newRow("login ok") << Mode::Login << "" << mail << "x"
                                  << ""
                                  << "";
        QTest::newRow("login, no e-mail") << Mode::Login << ""
                                          << ""
                                          << "x"
                                          << ""
                                          << "email";
        QTest::newRow("login, blank e-mail") << Mode::Login << ""
                                             << "   "
                                             << "x"
                                             << ""
                                             << "email";
        QTest::newRow("login, malformed e-mail") << Mode::Login << ""
                                                 << "anna@"
                                                 << "x"
                                                 << ""
                                                 << "email";
        QTest::newRow("login, e-mail with space") << Mode::Login << ""
                                                  << "an na@example.com"
                                                  << "x"
                                                  << ""
                                                  << "email";
        QTest::newRow("login, no password") << Mode::Login << "" << mail << ""
                                            << ""
                                            << "password";
        QTest::newRow("register ok") << Mode::Register << "An" << mail << LongPassword << LongPassword << "";
        QTest::newRow("register, name too short")
            << Mode::Register << "A" << mail << LongPassword << LongPassword << "name";
        QTest::newRow("register, name first") << Mode::Register << ""
                                              << ""
                                              << ""
                                              << ""
                                              << "name";
        QTest::newRow("register, short password")
            << Mode::Register << "Anna" << mail << "elf-zeichen" << LongPassword << "password";
        QTest::newRow("register, short repeat") << Mode::Register << "Anna" << mail << LongPassword << "kurz"
                                                << "passwordRepeat";
        QTest::newRow("forgot ok") << Mode::Forgot << "" << mail << ""
                                   << ""
                                   << "";
        QTest::newRow("forgot, no e-mail") << Mode::Forgot << ""
                                           << ""
                                           << ""
                                           << ""
                                           << "email";
    }
    void formIsSentOnlyWhenEveryShownFieldIsValid()
    {
        QFETCH(Mode, mode);
        QFETCH(QString, name);
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(QString, repeat);
        QFETCH(QString, invalid);
        FakeSignIn fake;
        SignInViewModel vm(fake.actions(), address(QStringLiteral("/")));
        if (mode != Mode::Login)
            vm.switchMode(mode);
        vm.setName(name);
        vm.setEmail(email);
        vm.setPassword(password);
        vm.setPasswordRepeat(repeat);
        QCOMPARE(vm.submit(), invalid);
        QCOMPARE(vm.invalidField(), invalid);
        QCOMPARE(vm.fieldHint().isEmpty(), invalid.isEmpty());
        if (invalid.isEmpty()) {
            QVERIFY(vm.busy());
            QTRY_VERIFY(!vm.busy());
            QCOMPARE(fake.calls.size(), 1);
        } else {
            QVERIFY(!vm.busy());
            QVERIFY(fake.calls.isEmpty());
        }
    }

    void mismatchedPasswordsStopBeforeSending_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<Mode>("mode");
        QTest::newRow("register") << "/" << Mode::Register;
        QTest::newRow("reset") << "/reset-password?token=r" << Mode::Reset;
    }
    void mismatchedPasswordsStopBeforeSending()
    {
        QFETCH(QString, start);
        QFETCH(Mode, mode);
        FakeSignIn fake;
        SignInViewModel vm(fake.actions(), address(start));
        if (mode != vm.mode())
            vm.switchMode(mode);
        vm.setName(QStringLiteral("Anna"));
        vm.setEmail(QStringLiteral("anna@example.com"));
        vm.setPassword(LongPassword);
        vm.setPasswordRepeat(LongPassword + QLatin1Char('!'));
        QCOMPARE(vm.submit(), QString());
        QCOMPARE(vm.errorText(), QStringLiteral("Die Passwörter stimmen nicht überein."));
        QVERIFY(!vm.busy());
        QVERIFY(fake.calls.isEmpty());
    }

    void loginDoesNotCompareARepeat()
    {
        FakeSignIn fake;
        SignInViewModel vm(fake.actions(), address(QStringLiteral("/")));
        vm.setEmail(QStringLiteral(" anna@example.com "));
        vm.setPassword(QStringLiteral("geheim"));
        vm.setPasswordRepeat(QStringLiteral("anders")); // left over, not shown in this mode
        QCoro::waitFor(vm.send());
        QCOMPARE(fake.calls, QStringList{QStringLiteral("login")});
        // The e-mail goes without surrounding blanks; an empty code sends none.
        QCOMPARE(fake.lastArguments,
                 (QStringList{QStringLiteral("anna@example.com"), QStringLiteral("geheim"), QString()}));
        QVERIFY(vm.errorText().isEmpty());
    }

    void secondFactorIsHeldAndSentInCapitals()
    {
        FakeSignIn fake;
        SignInViewModel vm(fake.actions(), address(QStringLiteral("/")));
        vm.setEmail(QStringLiteral("anna@example.com"));
        vm.setPassword(QStringLiteral("geheim"));
        vm.setMfaCode(QStringLiteral("ab12-cd"));
        QCOMPARE(vm.mfaCode(), QStringLiteral("AB12-CD"));
        QCoro::waitFor(vm.send());
        QCOMPARE(fake.lastArguments.value(2), QStringLiteral("AB12-CD"));
    }

    void resetWithoutTokenFailsWithoutRequest()
    {
        FakeSignIn fake;
        SignInViewModel vm(fake.actions(), address(QStringLiteral("/reset-password")));
        vm.setPassword(LongPassword);
        vm.setPasswordRepeat(LongPassword);
        QCOMPARE(vm.submit(), QString());
        QTRY_VERIFY(!vm.busy());
        QCOMPARE(vm.errorText(), QStringLiteral("Der Link enthält kein Reset-Token."));
        QVERIFY(fake.calls.isEmpty());
        QCOMPARE(vm.mode(), Mode::Reset);
    }

    void resetWithTokenChangesPasswordAndKeepsFields()
    {
        FakeSignIn fake;
        SignInViewModel vm(fake.actions(), address(QStringLiteral("/reset-password?token=r-1")));
        vm.setPassword(LongPassword);
        vm.setPasswordRepeat(LongPassword);
        QCoro::waitFor(vm.send());
        QCOMPARE(fake.lastArguments, (QStringList{QStringLiteral("r-1"), LongPassword}));
        QCOMPARE(vm.mode(), Mode::Login);
        QCOMPARE(vm.noticeText(),
                 QStringLiteral("Ihr Passwort wurde geändert. Sie können sich jetzt anmelden."));
        QCOMPARE(vm.password(), LongPassword);
    }

    void registrationNoticeDependsOnVerification_data()
    {
        QTest::addColumn<bool>("verified");
        QTest::addColumn<QString>("notice");
        QTest::newRow("verified") << true << "Ihr Konto wurde erstellt. Sie können sich jetzt anmelden.";
        QTest::newRow("unverified") << false
                                    << "Ihr Konto wurde erstellt. Bitte bestätigen Sie Ihre E-Mail-Adresse.";
    }
    void registrationNoticeDependsOnVerification()
    {
        QFETCH(bool, verified);
        QFETCH(QString, notice);
        FakeSignIn fake;
        fake.registeredUser = {{QStringLiteral("is_email_verified"), verified}};
        SignInViewModel vm(fake.actions(), address(QStringLiteral("/")));
        vm.switchMode(Mode::Register);
        vm.setName(QStringLiteral("Anna Berg"));
        vm.setEmail(QStringLiteral("anna@example.com"));
        vm.setPassword(LongPassword);
        vm.setPasswordRepeat(LongPassword);
        QCoro::waitFor(vm.send());
        QCOMPARE(
            fake.lastArguments,
            (QStringList{QStringLiteral("anna@example.com"), LongPassword, QStringLiteral("Anna Berg")}));
        QCOMPARE(vm.mode(), Mode::Login);
        QCOMPARE(vm.noticeText(), notice);
        QCOMPARE(vm.email(), QStringLiteral("anna@example.com"));
    }

    void forgotSetsNoticeAndStays()
    {
        FakeSignIn fake;
        SignInViewModel vm(fake.actions(), address(QStringLiteral("/")));
        vm.switchMode(Mode::Forgot);
        vm.setEmail(QStringLiteral("anna@example.com"));
        QCoro::waitFor(vm.send());
        QCOMPARE(fake.calls, QStringList{QStringLiteral("forgot")});
        QCOMPARE(vm.mode(), Mode::Forgot);
        QCOMPARE(vm.noticeText(),
                 QStringLiteral(
                     "Falls ein aktives Konto existiert, wurde eine E-Mail zum Zurücksetzen versendet."));
    }

    void failedSendKeepsEverything_data()
    {
        QTest::addColumn<Failure>("failure");
        QTest::addColumn<QString>("shown");
        QTest::newRow("service message")
            << Failure::api(401, QStringLiteral("E-Mail oder Passwort ist falsch."))
            << "E-Mail oder Passwort ist falsch.";
        QTest::newRow("status text") << Failure::api(502,
                                                     QStringLiteral("Die Anfrage ist fehlgeschlagen (502)."))
                                     << "Die Anfrage ist fehlgeschlagen (502).";
        QTest::newRow("address rule")
            << Failure::address(QStringLiteral("Für entfernte Server ist eine HTTPS-Adresse erforderlich."))
            << "Für entfernte Server ist eine HTTPS-Adresse erforderlich.";
        QTest::newRow("host failure")
            << Failure::host(QStringLiteral("Schlüsselbund gesperrt")) << "Die Anfrage ist fehlgeschlagen.";
        QTest::newRow("no message") << Failure{} << "Die Anfrage ist fehlgeschlagen.";
    }
    void failedSendKeepsEverything()
    {
        QFETCH(Failure, failure);
        QFETCH(QString, shown);
        FakeSignIn fake;
        fake.failure = failure;
        SignInViewModel vm(fake.actions(), address(QStringLiteral("/")));
        vm.setEmail(QStringLiteral("anna@example.com"));
        vm.setPassword(QStringLiteral("geheim"));
        QCoro::waitFor(vm.send());
        QCOMPARE(vm.errorText(), shown);
        QCOMPARE(vm.mode(), Mode::Login);
        QCOMPARE(vm.email(), QStringLiteral("anna@example.com"));
        QCOMPARE(vm.password(), QStringLiteral("geheim"));
        QVERIFY(!vm.busy());
    }

    void busyBlocksASecondSend()
    {
        FakeSignIn fake;
        SignInViewModel vm(fake.actions(), address(QStringLiteral("/")));
        vm.setEmail(QStringLiteral("anna@example.com"));
        vm.setPassword(QStringLiteral("geheim"));
        QCOMPARE(vm.submit(), QString());
        QVERIFY(vm.busy());
        QCOMPARE(vm.submit(), QString());
        QTRY_VERIFY(!vm.busy());
        QCOMPARE(fake.calls.size(), 1);
    }

    void modeChangeClearsPasswordsAndMessagesOnly()
    {
        FakeSignIn fake;
        SignInViewModel vm(fake.actions(), address(QStringLiteral("/")));
        vm.switchMode(Mode::Register);
        vm.setName(QStringLiteral("Anna"));
        vm.setEmail(QStringLiteral("anna@example.com"));
        vm.setPassword(LongPassword);
        vm.setPasswordRepeat(LongPassword + QLatin1Char('x'));
        vm.setMfaCode(QStringLiteral("123456"));
        vm.submit(); // mismatch: error shown
        QVERIFY(!vm.errorText().isEmpty());

        vm.switchMode(Mode::Login);
        QVERIFY(vm.errorText().isEmpty() && vm.noticeText().isEmpty());
        QVERIFY(vm.password().isEmpty() && vm.passwordRepeat().isEmpty());
        QCOMPARE(vm.name(), QStringLiteral("Anna"));
        QCOMPARE(vm.email(), QStringLiteral("anna@example.com"));
        QCOMPARE(vm.mfaCode(), QStringLiteral("123456"));

        vm.setPassword(QStringLiteral("x"));
        vm.switchMode(Mode::Register);
        QVERIFY(vm.password().isEmpty());
        QCOMPARE(vm.name(), QStringLiteral("Anna"));
    }

    void resendVerification_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<std::optional<Failure>>("failure");
        QTest::addColumn<bool>("sent");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("notice"); // "" keeps the earlier notice
        const QString resent
            = QStringLiteral("Falls das Konto noch nicht bestätigt ist, wurde eine neue E-Mail versendet.");
        QTest::newRow("empty e-mail")
            << "" << std::optional<Failure>() << false << "Geben Sie zuerst Ihre E-Mail-Adresse ein."
            << "";
        QTest::newRow("blank e-mail")
            << "  " << std::optional<Failure>() << false << "Geben Sie zuerst Ihre E-Mail-Adresse ein."
            << "";
        QTest::newRow("sent") << "anna@example.com" << std::optional<Failure>() << true << "" << resent;
        QTest::newRow("form rules not applied") << "anna" << std::optional<Failure>() << true << "" << resent;
        QTest::newRow("host failure")
            << "anna@example.com" << std::optional(Failure::host(QStringLiteral("x"))) << true
            << "Die E-Mail konnte nicht angefordert werden."
            << "";
        QTest::newRow("service message")
            << "anna@example.com" << std::optional(Failure::api(429, QStringLiteral("Zu viele Anfragen.")))
            << true << "Zu viele Anfragen."
            << "";
    }
    void resendVerification()
    {
        QFETCH(QString, email);
        QFETCH(std::optional<Failure>, failure);
        QFETCH(bool, sent);
        QFETCH(QString, error);
        QFETCH(QString, notice);
        FakeSignIn fake;
        // Start from a confirmed link, so that an earlier notice is shown.
        SignInViewModel vm(fake.actions(), address(QStringLiteral("/verify-email?token=t")));
        QCoro::waitFor(vm.start());
        const QString earlier = vm.noticeText();
        QVERIFY(!earlier.isEmpty());
        fake.calls.clear();
        fake.failure = failure;
        vm.setEmail(email);
        QCoro::waitFor(vm.resendVerification());
        QCOMPARE(fake.calls.size(), sent ? 1 : 0);
        QCOMPARE(vm.errorText(), error);
        QCOMPARE(vm.noticeText(), notice.isEmpty() ? earlier : notice);
        QVERIFY(!vm.busy());
    }

    void demoGoesToTheController()
    {
        FakeSignIn fake;
        SignInViewModel vm(fake.actions(), address(QStringLiteral("/")));
        vm.openDemo();
        QCOMPARE(fake.demoCalls, 1);
    }

    void emailRule_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("ok");
        QTest::newRow("plain") << "a@b" << true;
        QTest::newRow("dotted") << "anna.berg+test@mail.example.co" << true;
        QTest::newRow("no at") << "anna.example.com" << false;
        QTest::newRow("two ats") << "a@b@c" << false;
        QTest::newRow("hyphen at label end") << "a@b-.de" << false;
        QTest::newRow("empty label") << "a@b..de" << false;
        QTest::newRow("umlaut local part") << "jörg@example.com" << false;
    }
    void emailRule()
    {
        QFETCH(QString, address);
        QFETCH(bool, ok);
        QCOMPARE(SignInRules::isWellFormedEmail(address), ok);
    }

    // --- organisation creation ---------------------------------------------

    void organizationButtonNeedsTwoCharactersAfterTrimming_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("empty") << "" << false;
        QTest::newRow("two blanks") << "  " << false;
        QTest::newRow("one letter in blanks") << " A " << false;
        QTest::newRow("two letters in blanks") << " AB " << true;
        QTest::newRow("name") << "Norvale" << true;
    }
    void organizationButtonNeedsTwoCharactersAfterTrimming()
    {
        QFETCH(QString, name);
        QFETCH(bool, enabled);
        OrganizationSetupViewModel vm;
        vm.setName(name);
        QCOMPARE(vm.canSubmit(), enabled);
    }

    void organizationNameIsCutAt120()
    {
        OrganizationSetupViewModel vm;
        vm.setName(QString(130, QLatin1Char('x')));
        QCOMPARE(vm.name().size(), 120);
    }

    void organizationIsCreatedFromTheNameAsTyped()
    {
        QStringList sent;
        OrganizationSetupActions actions;
        std::optional<Failure> failure;
        actions.create = [&](QString name) -> QCoro::Task<Result<void>> {
            sent << name;
            return [](std::optional<Failure> f) -> QCoro::Task<Result<void>> {
                auto pending = nextTurn();
                co_await pending;
                if (f)
                    co_return *f;
                co_return Result<void>{};
            }(failure);
        };
        OrganizationSetupViewModel vm(actions);
        vm.setName(QStringLiteral(" AB "));
        QCoro::waitFor(vm.create());
        QCOMPARE(sent, QStringList{QStringLiteral(" AB ")});
        QVERIFY(vm.errorText().isEmpty());
        QVERIFY(!vm.busy());

        failure = Failure::host(QStringLiteral("intern"));
        QCoro::waitFor(vm.create());
        QCOMPARE(vm.errorText(), QStringLiteral("Die Organisation konnte nicht erstellt werden."));
        failure = Failure::api(409, QStringLiteral("Name bereits vergeben."));
        vm.submit();
        QVERIFY(vm.busy());
        QVERIFY(!vm.canSubmit());
        QCOMPARE(vm.submitLabel(), QStringLiteral("Wird erstellt …"));
        QVERIFY(vm.errorText().isEmpty()); // cleared when sending
        QTRY_VERIFY(!vm.busy());
        QCOMPARE(vm.errorText(), QStringLiteral("Name bereits vergeben."));
        QCOMPARE(vm.name(), QStringLiteral(" AB "));
    }
};

QTEST_GUILESS_MAIN(TestSignInViewModel)
#include "tst_signinviewmodel.moc"
