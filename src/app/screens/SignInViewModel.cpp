#include "app/screens/SignInViewModel.h"

#include "app/core/ErrorText.h"
#include "app/core/Session.h"

#include <QRegularExpression>
#include <QUrlQuery>

namespace {

const QString Login = QStringLiteral("login");
const QString Register = QStringLiteral("register");
const QString Forgot = QStringLiteral("forgot");
const QString Reset = QStringLiteral("reset");
const QString Verify = QStringLiteral("verify");

const QString FieldName = QStringLiteral("name");
const QString FieldEmail = QStringLiteral("email");
const QString FieldPassword = QStringLiteral("password");
const QString FieldPasswordRepeat = QStringLiteral("passwordRepeat");

QString requiredHint() { return QStringLiteral("Bitte füllen Sie dieses Feld aus."); }
QString minLengthHint(int n) { return QStringLiteral("Bitte geben Sie mindestens %1 Zeichen ein.").arg(n); }
QString emailHint() { return QStringLiteral("Bitte geben Sie eine gültige E-Mail-Adresse ein."); }

// An e-mail field's value is taken without surrounding white space, as a
// form's e-mail input does.
QString sanitizedEmail(const QString &value) { return value.trimmed(); }

// The verification answer is not read by the screen.
QCoro::Task<Result<void>> verifyThrough(QPointer<Session> session, QString token)
{
    if (!session)
        co_return Failure{};
    auto pending = session->verifyEmail(std::move(token));
    auto result = co_await pending;
    if (!result.ok())
        co_return result.failure();
    co_return Result<void>{};
}

} // namespace

namespace SignInRules {

bool isWellFormedEmail(const QString &address)
{
    // The address rule of form e-mail inputs: local part of the permitted
    // characters, then labels of letters, digits and inner hyphens.
    static const QRegularExpression pattern(
        QStringLiteral("^[A-Za-z0-9.!#$%&'*+/=?^_`{|}~-]+@[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?"
                       "(?:\\.[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?)*$"));
    return pattern.match(address).hasMatch();
}

} // namespace SignInRules

SignInActions SignInActions::of(Session *session)
{
    const QPointer<Session> c(session);
    SignInActions actions;
    // Plain lambdas that hand over to the session's coroutines: the
    // arguments travel by value into the coroutine frames, so nothing here
    // has to outlive the call.
    actions.login = [c](QString email, QString password, QString code) {
        return c->login(std::move(email), std::move(password), std::move(code));
    };
    actions.registerAccount = [c](QString email, QString password, QString name) {
        return c->registerAccount(std::move(email), std::move(password), std::move(name));
    };
    actions.forgotPassword = [c](QString email) { return c->forgotPassword(std::move(email)); };
    actions.resetPassword = [c](QString token, QString password) {
        return c->resetPassword(std::move(token), std::move(password));
    };
    actions.verifyEmail = [c](QString token) { return verifyThrough(c, std::move(token)); };
    actions.resendVerification = [c](QString email) { return c->resendVerification(std::move(email)); };
    actions.demo = [c] {
        if (c)
            c->openDemo();
    };
    actions.linkUsed = [c] {
        if (c)
            c->forgetStartLink();
    };
    return actions;
}

SignInViewModel::SignInViewModel(QObject *parent) : QObject(parent) { }

SignInViewModel::SignInViewModel(SignInActions actions, const QUrl &startAddress, QObject *parent)
    : QObject(parent), m_actions(std::move(actions)), m_startAddress(startAddress)
{
    readStartAddress(startAddress);
}

SignInViewModel::~SignInViewModel() = default;

void SignInViewModel::setSession(Session *session)
{
    if (m_session == session)
        return;
    if (m_session)
        disconnect(m_session, nullptr, this, nullptr);
    m_session = session;
    m_actions = session ? SignInActions::of(session) : SignInActions{};
    if (session) {
        // A stored session that could not be resumed, or one the service
        // ended, says why here; the form starts with the ended session's account.
        const auto showEnded = [this] {
            if (!m_session || m_session->resumeError().isEmpty())
                return;
            setError(m_session->resumeError());
            if (!m_session->endedSessionEmail().isEmpty() && m_email.isEmpty())
                setEmail(m_session->endedSessionEmail());
        };
        connect(session, &Session::resumeErrorChanged, this, showEnded);
        showEnded();
    }
    emit sessionChanged();
}

void SignInViewModel::componentComplete()
{
    if (m_session)
        readStartAddress(m_session->startAddress());
    start();
}

void SignInViewModel::readStartAddress(const QUrl &address)
{
    m_startAddress = address;
    const QString path = address.path();
    m_linkToken = QUrlQuery(address).queryItemValue(QStringLiteral("token"), QUrl::FullyDecoded);
    m_invitationLink = path.endsWith(QLatin1String("/accept-invitation")) && !m_linkToken.isEmpty();
    if (path.endsWith(QLatin1String("/verify-email")))
        m_mode = Verify;
    else if (path.endsWith(QLatin1String("/reset-password")))
        m_mode = Reset;
    else
        m_mode = Login;
    // The verification starts at once, so the screen opens busy.
    m_busy = m_mode == Verify && !m_linkToken.isEmpty();
    emit linkChanged();
    emit modeChanged();
    emit busyChanged();
    emit backToLoginChanged();
}

QCoro::Task<> SignInViewModel::start()
{
    if (m_started)
        co_return;
    m_started = true;
    if (m_mode == Verify && !m_linkToken.isEmpty()) {
        auto pending = verify();
        co_await pending;
    }
}

QCoro::Task<> SignInViewModel::verify()
{
    if (!m_actions.verifyEmail) {
        setBusy(false);
        co_return;
    }
    QPointer<SignInViewModel> self(this);
    auto pending = m_actions.verifyEmail(m_linkToken);
    const auto result = co_await pending;
    if (!self)
        co_return; // the screen went away first: its late result is dropped
    // The link has done its work either way; it must not be sent again.
    if (m_actions.linkUsed)
        m_actions.linkUsed();
    if (result.ok()) {
        setMessages({},
                    QStringLiteral("Ihre E-Mail-Adresse wurde bestätigt. Sie können sich jetzt anmelden."));
        setMode(Login);
    } else {
        setError(::errorText(result.failure(),
                             QStringLiteral("Der Bestätigungslink ist ungültig oder abgelaufen.")));
    }
    setBusy(false);
}

// --- fields -------------------------------------------------------------------

void SignInViewModel::setName(const QString &value)
{
    if (m_name == value)
        return;
    m_name = value;
    clearValidationFor(FieldName);
    emit fieldsChanged();
}

void SignInViewModel::setEmail(const QString &value)
{
    if (m_email == value)
        return;
    m_email = value;
    clearValidationFor(FieldEmail);
    emit fieldsChanged();
}

void SignInViewModel::setPassword(const QString &value)
{
    if (m_password == value)
        return;
    m_password = value;
    clearValidationFor(FieldPassword);
    emit fieldsChanged();
}

void SignInViewModel::setPasswordRepeat(const QString &value)
{
    if (m_passwordRepeat == value)
        return;
    m_passwordRepeat = value;
    clearValidationFor(FieldPasswordRepeat);
    emit fieldsChanged();
}

void SignInViewModel::setMfaCode(const QString &value)
{
    const QString upper = value.toUpper();
    if (m_mfaCode == upper)
        return;
    m_mfaCode = upper;
    emit fieldsChanged();
}

// --- presentation -------------------------------------------------------------

QString SignInViewModel::heading() const
{
    if (m_mode == Register)
        return QStringLiteral("Konto erstellen");
    if (m_mode == Forgot)
        return QStringLiteral("Passwort vergessen");
    if (m_mode == Reset)
        return QStringLiteral("Neues Passwort");
    if (m_mode == Verify)
        return QStringLiteral("E-Mail wird bestätigt");
    return QStringLiteral("Willkommen zurück");
}

QString SignInViewModel::subtitle() const
{
    if (m_mode != Login)
        return QStringLiteral("Ihr Konto gilt für alle offiziellen Tessivo-Clients.");
    if (m_invitationLink)
        return QStringLiteral(
            "Melden Sie sich an oder erstellen Sie ein Konto, um die Einladung anzunehmen.");
    return QStringLiteral("Melden Sie sich mit Ihrem Tessivo-Konto an.");
}

bool SignInViewModel::showName() const { return m_mode == Register; }
bool SignInViewModel::showEmail() const { return m_mode == Login || m_mode == Register || m_mode == Forgot; }
bool SignInViewModel::showPassword() const
{
    return m_mode == Login || m_mode == Register || m_mode == Reset;
}
bool SignInViewModel::showPasswordRepeat() const { return m_mode == Register || m_mode == Reset; }
bool SignInViewModel::showMfaCode() const { return m_mode == Login; }
bool SignInViewModel::showVerifyProgress() const { return m_mode == Verify && m_busy; }
bool SignInViewModel::showSubmit() const { return m_mode != Verify; }
bool SignInViewModel::showAccountLinks() const { return m_mode == Login; }
bool SignInViewModel::showBackToLogin() const
{
    return m_mode == Register || m_mode == Forgot || m_mode == Reset || (m_mode == Verify && !m_busy);
}
bool SignInViewModel::showDemo() const { return m_mode == Login; }
int SignInViewModel::passwordMinLength() const { return m_mode == Login ? 1 : NewPasswordMinLength; }

// --- rules --------------------------------------------------------------------

QString SignInViewModel::firstInvalidField(QString *hint) const
{
    auto fail = [hint](const QString &field, const QString &text) {
        if (hint)
            *hint = text;
        return field;
    };
    if (showName()) {
        if (m_name.isEmpty())
            return fail(FieldName, requiredHint());
        if (m_name.size() < NameMinLength)
            return fail(FieldName, minLengthHint(NameMinLength));
    }
    if (showEmail()) {
        const QString email = sanitizedEmail(m_email);
        if (email.isEmpty())
            return fail(FieldEmail, requiredHint());
        if (!SignInRules::isWellFormedEmail(email))
            return fail(FieldEmail, emailHint());
    }
    if (showPassword()) {
        if (m_password.isEmpty())
            return fail(FieldPassword, requiredHint());
        if (m_password.size() < passwordMinLength())
            return fail(FieldPassword, minLengthHint(passwordMinLength()));
    }
    if (showPasswordRepeat()) {
        if (m_passwordRepeat.isEmpty())
            return fail(FieldPasswordRepeat, requiredHint());
        if (m_passwordRepeat.size() < NewPasswordMinLength)
            return fail(FieldPasswordRepeat, minLengthHint(NewPasswordMinLength));
    }
    return {};
}

QString SignInViewModel::submit()
{
    if (m_busy || !showSubmit())
        return {};
    QString hint;
    const QString field = firstInvalidField(&hint);
    setValidation(field, hint);
    if (!field.isEmpty())
        return field;
    send();
    return {};
}

QCoro::Task<> SignInViewModel::send()
{
    setMessages({}, {});
    if ((m_mode == Register || m_mode == Reset) && m_password != m_passwordRepeat) {
        setError(QStringLiteral("Die Passwörter stimmen nicht überein."));
        co_return;
    }
    if (!m_actions.login) // no session attached: nothing can be sent
        co_return;
    setBusy(true);

    QPointer<SignInViewModel> self(this);
    const QString mode = m_mode;
    const QString email = sanitizedEmail(m_email);
    std::optional<Failure> failure;

    if (mode == Login) {
        auto pending = m_actions.login(email, m_password, m_mfaCode);
        const auto result = co_await pending;
        if (!result.ok())
            failure = result.failure();
        // On success the session replaces the screen; nothing to set here.
    } else if (mode == Register) {
        auto pending = m_actions.registerAccount(email, m_password, m_name);
        const auto result = co_await pending;
        if (!self)
            co_return;
        if (result.ok()) {
            const bool verified = result.value().value(QStringLiteral("is_email_verified")).toBool();
            setMode(Login);
            setNotice(verified ? QStringLiteral("Ihr Konto wurde erstellt. Sie können sich jetzt anmelden.")
                               : QStringLiteral(
                                   "Ihr Konto wurde erstellt. Bitte bestätigen Sie Ihre E-Mail-Adresse."));
        } else {
            failure = result.failure();
        }
    } else if (mode == Forgot) {
        auto pending = m_actions.forgotPassword(email);
        const auto result = co_await pending;
        if (!self)
            co_return;
        if (result.ok())
            setNotice(QStringLiteral(
                "Falls ein aktives Konto existiert, wurde eine E-Mail zum Zurücksetzen versendet."));
        else
            failure = result.failure();
    } else if (mode == Reset) {
        if (m_linkToken.isEmpty()) {
            failure = Failure::other(QStringLiteral("Der Link enthält kein Reset-Token."));
        } else {
            auto pending = m_actions.resetPassword(m_linkToken, m_password);
            const auto result = co_await pending;
            if (!self)
                co_return;
            if (result.ok()) {
                setMode(Login);
                setNotice(QStringLiteral("Ihr Passwort wurde geändert. Sie können sich jetzt anmelden."));
            } else {
                failure = result.failure();
            }
        }
    }

    if (!self)
        co_return;
    if (failure)
        setError(::errorText(*failure, QStringLiteral("Die Anfrage ist fehlgeschlagen.")));
    setBusy(false);
}

void SignInViewModel::switchMode(const QString &mode)
{
    if (mode != Login && mode != Register && mode != Forgot)
        return;
    setMode(mode);
    setMessages({}, {});
    setValidation({}, {});
    m_password.clear();
    m_passwordRepeat.clear();
    emit fieldsChanged();
}

void SignInViewModel::resend() { resendVerification(); }

QCoro::Task<> SignInViewModel::resendVerification()
{
    const QString email = sanitizedEmail(m_email);
    if (email.isEmpty()) {
        setError(QStringLiteral("Geben Sie zuerst Ihre E-Mail-Adresse ein."));
        co_return;
    }
    if (!m_actions.resendVerification)
        co_return;
    setBusy(true);
    setError({}); // the notice stays until it is replaced

    QPointer<SignInViewModel> self(this);
    auto pending = m_actions.resendVerification(email);
    const auto result = co_await pending;
    if (!self)
        co_return;
    if (result.ok())
        setNotice(
            QStringLiteral("Falls das Konto noch nicht bestätigt ist, wurde eine neue E-Mail versendet."));
    else
        setError(
            ::errorText(result.failure(), QStringLiteral("Die E-Mail konnte nicht angefordert werden.")));
    setBusy(false);
}

void SignInViewModel::openDemo()
{
    if (m_actions.demo)
        m_actions.demo();
}

// --- state --------------------------------------------------------------------

void SignInViewModel::setMode(const QString &mode)
{
    if (m_mode == mode)
        return;
    m_mode = mode;
    emit modeChanged();
    emit backToLoginChanged();
}

void SignInViewModel::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit busyChanged();
    emit backToLoginChanged();
}

void SignInViewModel::setMessages(const QString &error, const QString &notice)
{
    if (m_errorText == error && m_noticeText == notice)
        return;
    m_errorText = error;
    m_noticeText = notice;
    emit messagesChanged();
}

void SignInViewModel::setError(const QString &error) { setMessages(error, m_noticeText); }
void SignInViewModel::setNotice(const QString &notice) { setMessages(m_errorText, notice); }

void SignInViewModel::setValidation(const QString &field, const QString &hint)
{
    if (m_invalidField == field && m_fieldHint == hint)
        return;
    m_invalidField = field;
    m_fieldHint = hint;
    emit validationChanged();
}

void SignInViewModel::clearValidationFor(const QString &field)
{
    if (m_invalidField == field)
        setValidation({}, {});
}
