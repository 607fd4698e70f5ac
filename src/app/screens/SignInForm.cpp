// What the sign-in form shows in each mode and the rules its fields follow.
#include "app/screens/SignInViewModel.h"

#include "app/screens/SignInRules.h"

#include <QRegularExpression>

using namespace SignInRules;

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

QString sanitizedEmail(const QString &value) { return value.trimmed(); }

QString requiredHint() { return QStringLiteral("Bitte füllen Sie dieses Feld aus."); }
QString minLengthHint(int n) { return QStringLiteral("Bitte geben Sie mindestens %1 Zeichen ein.").arg(n); }
QString emailHint() { return QStringLiteral("Bitte geben Sie eine gültige E-Mail-Adresse ein."); }

} // namespace SignInRules

QString SignInViewModel::heading() const
{
    switch (m_mode) {
    case Mode::Login:
        break;
    case Mode::Register:
        return QStringLiteral("Konto erstellen");
    case Mode::Forgot:
        return QStringLiteral("Passwort vergessen");
    case Mode::Reset:
        return QStringLiteral("Neues Passwort");
    case Mode::Verify:
        return QStringLiteral("E-Mail wird bestätigt");
    }
    return QStringLiteral("Willkommen zurück");
}

QString SignInViewModel::subtitle() const
{
    if (m_mode != Mode::Login)
        return QStringLiteral("Ihr Konto gilt für alle offiziellen Tessivo-Clients.");
    if (m_invitationLink)
        return QStringLiteral(
            "Melden Sie sich an oder erstellen Sie ein Konto, um die Einladung anzunehmen.");
    return QStringLiteral("Melden Sie sich mit Ihrem Tessivo-Konto an.");
}

bool SignInViewModel::showName() const { return m_mode == Mode::Register; }
bool SignInViewModel::showEmail() const
{
    return m_mode == Mode::Login || m_mode == Mode::Register || m_mode == Mode::Forgot;
}
bool SignInViewModel::showPassword() const
{
    return m_mode == Mode::Login || m_mode == Mode::Register || m_mode == Mode::Reset;
}
bool SignInViewModel::showPasswordRepeat() const { return m_mode == Mode::Register || m_mode == Mode::Reset; }
bool SignInViewModel::showMfaCode() const { return m_mode == Mode::Login; }
bool SignInViewModel::showVerifyProgress() const { return m_mode == Mode::Verify && m_busy; }
bool SignInViewModel::showSubmit() const { return m_mode != Mode::Verify; }
bool SignInViewModel::showAccountLinks() const { return m_mode == Mode::Login; }
bool SignInViewModel::showBackToLogin() const
{
    return m_mode == Mode::Register || m_mode == Mode::Forgot || m_mode == Mode::Reset
        || (m_mode == Mode::Verify && !m_busy);
}
bool SignInViewModel::showDemo() const { return m_mode == Mode::Login; }
int SignInViewModel::passwordMinLength() const { return m_mode == Mode::Login ? 1 : NewPasswordMinLength; }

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
