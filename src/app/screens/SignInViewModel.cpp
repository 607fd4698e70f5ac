#include "app/screens/SignInViewModel.h"

#include "app/core/ErrorText.h"
#include "app/core/Session.h"
#include "app/screens/SignInRules.h"

#include <QUrlQuery>

using namespace SignInRules;

SignInViewModel::SignInViewModel(QObject *parent) : QObject(parent) { }

SignInViewModel::SignInViewModel(SignInActions actions, const QUrl &startAddress, QObject *parent)
    : QObject(parent), m_actions(std::move(actions)), m_startAddress(startAddress)
{
    // Read here already, so mode and token are in place before the caller runs start().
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

// QML calls this after the initial property values are set, so a session assigned there is
// available. The address has to be read before start(), which decides by mode and token.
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
        m_mode = Mode::Verify;
    else if (path.endsWith(QLatin1String("/reset-password")))
        m_mode = Mode::Reset;
    else
        m_mode = Mode::Login;
    // The verification starts at once, so the screen opens busy.
    m_busy = m_mode == Mode::Verify && !m_linkToken.isEmpty();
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
    if (m_mode == Mode::Verify && !m_linkToken.isEmpty()) {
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
        setMode(Mode::Login);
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
    // Editing a field removes only its own hint; one that belongs to another field stays.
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
    // Converted before comparing, so "ab12" and "AB12" count as the same code.
    const QString upper = value.toUpper();
    if (m_mfaCode == upper)
        return;
    m_mfaCode = upper;
    emit fieldsChanged();
}

QString SignInViewModel::submit()
{
    if (m_busy || !showSubmit())
        return {};
    QString hint;
    const QString field = firstInvalidField(&hint);
    // Also runs when everything is fine: the empty field and hint then clear what an earlier
    // attempt left behind.
    setValidation(field, hint);
    if (!field.isEmpty())
        return field;
    // The task is not awaited. It runs up to its first wait before control returns, so once a
    // request is pending, busy already blocks another submit().
    send();
    return {};
}

QCoro::Task<> SignInViewModel::send()
{
    setMessages({}, {});
    if ((m_mode == Mode::Register || m_mode == Mode::Reset) && m_password != m_passwordRepeat) {
        setError(QStringLiteral("Die Passwörter stimmen nicht überein."));
        co_return;
    }
    if (!m_actions.login) // no session attached: nothing can be sent
        co_return;
    setBusy(true);

    QPointer<SignInViewModel> self(this);
    const Mode mode = m_mode;
    const QString email = sanitizedEmail(m_email);
    std::optional<Failure> failure;

    if (mode == Mode::Login) {
        auto pending = m_actions.login(email, m_password, m_mfaCode);
        const auto result = co_await pending;
        if (!result.ok())
            failure = result.failure();
        // On success the session replaces the screen; nothing to set here.
    } else if (mode == Mode::Register) {
        auto pending = m_actions.registerAccount(email, m_password, m_name);
        const auto result = co_await pending;
        if (!self)
            co_return;
        if (result.ok()) {
            const bool verified = result.value().value(QStringLiteral("is_email_verified")).toBool();
            setMode(Mode::Login);
            setNotice(verified ? QStringLiteral("Ihr Konto wurde erstellt. Sie können sich jetzt anmelden.")
                               : QStringLiteral(
                                   "Ihr Konto wurde erstellt. Bitte bestätigen Sie Ihre E-Mail-Adresse."));
        } else {
            failure = result.failure();
        }
    } else if (mode == Mode::Forgot) {
        auto pending = m_actions.forgotPassword(email);
        const auto result = co_await pending;
        if (!self)
            co_return;
        if (result.ok())
            setNotice(QStringLiteral(
                "Falls ein aktives Konto existiert, wurde eine E-Mail zum Zurücksetzen versendet."));
        else
            failure = result.failure();
    } else if (mode == Mode::Reset) {
        if (m_linkToken.isEmpty()) {
            failure = Failure::other(QStringLiteral("Der Link enthält kein Reset-Token."));
        } else {
            auto pending = m_actions.resetPassword(m_linkToken, m_password);
            const auto result = co_await pending;
            if (!self)
                co_return;
            if (result.ok()) {
                setMode(Mode::Login);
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

void SignInViewModel::switchMode(Mode mode)
{
    if (mode != Mode::Login && mode != Mode::Register && mode != Mode::Forgot)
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
    // Without a callback, as when no session is attached, the call does nothing.
    if (m_actions.demo)
        m_actions.demo();
}

// --- state --------------------------------------------------------------------

void SignInViewModel::setMode(Mode mode)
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
    // Both texts change before the single signal, so a view never sees a new error beside an
    // outdated notice.
    if (m_errorText == error && m_noticeText == notice)
        return;
    m_errorText = error;
    m_noticeText = notice;
    emit messagesChanged();
}

// Each of these two setters keeps the other text; setMessages() is the way to replace or clear
// both at once.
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
    // With the password marked, typing in the e-mail field leaves that mark in place.
    if (m_invalidField == field)
        setValidation({}, {});
}
