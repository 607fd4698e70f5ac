/*
 * Covers the account life cycle: registering, verifying the address, signing in, renewing and
 * ending a session, and resetting a password. Accounts, one-time tokens and sessions all live in
 * c.store, which the handlers share. Registration and resending put a token into
 * verificationTokens that verifyEmail consumes, and forgotPassword does the same with resetTokens
 * for resetPassword. login and refresh both answer through tokenAnswer, so clients get the same
 * fields from either.
 */
#include "RecordBuilders.h"
#include "Router.h"
#include "TimeText.h"
#include "Validation.h"

namespace {

// 900 seconds are 15 minutes. The value is just reported to the client as expires_in; issue and
// rotate are not given it, so a change here does not alter how long a token works.
constexpr int accessTokenSeconds = 900;

ApiResponse tokenAnswer(const Tokens::Pair &pair)
{
    return Envelope::ok(QJsonObject{{QStringLiteral("access_token"), pair.accessToken},
                                    {QStringLiteral("refresh_token"), pair.refreshToken},
                                    {QStringLiteral("token_type"), QStringLiteral("Bearer")},
                                    {QStringLiteral("expires_in"), accessTokenSeconds}});
}

ApiResponse login(Context &c)
{
    // A missing field or one of another JSON type, such as a number, is a malformed request and
    // not a failed sign-in.
    if (!c.body.value(QLatin1String("email")).isString()
        || !c.body.value(QLatin1String("password")).isString())
        return Envelope::validation(QStringLiteral("Bitte geben Sie E-Mail-Adresse und Passwort an."));
    Account *account = c.store.accountByEmail(c.text("email"));
    // An unknown address, an account without a password and a wrong password share one answer, so
    // the reply does not tell which it was. The isEmpty test keeps an empty password from matching
    // an account that has none.
    if (!account || account->password.isEmpty() || account->password != c.text("password"))
        return Envelope::fail(401, QStringLiteral("E-Mail-Adresse oder Passwort ist falsch."),
                              QStringLiteral("invalid_credentials"));
    // Tested after the password, so that a caller without the right password does not learn that
    // the account is disabled.
    if (!account->active)
        return Envelope::fail(403, QStringLiteral("Dieses Konto ist deaktiviert."),
                              QStringLiteral("account_disabled"));
    // Accounts without a code skip this step. Nothing is remembered between calls: after
    // mfa_required the client sends email and password again together with mfa_code. The two error
    // keys let it tell "ask for a code" from "the code was wrong".
    if (!account->mfaCode.isEmpty()) {
        const QString code = c.text("mfa_code").trimmed();
        if (code.isEmpty())
            return Envelope::fail(
                401, QStringLiteral("Bitte geben Sie den Bestätigungscode Ihrer Authenticator-App ein."),
                QStringLiteral("mfa_required"));
        if (code != account->mfaCode)
            return Envelope::fail(401, QStringLiteral("Der Bestätigungscode ist ungültig."),
                                  QStringLiteral("invalid_mfa_code"));
    }
    return tokenAnswer(c.store.tokens.issue(account->id));
}

ApiResponse refresh(Context &c)
{
    // The answer carries the pair that rotate returns, so the client must replace both of its
    // tokens and not just the access token.
    const auto pair = c.store.tokens.rotate(c.text("refresh_token"));
    if (!pair)
        return Envelope::fail(401,
                              QStringLiteral("Ihre Sitzung ist abgelaufen. Bitte melden Sie sich erneut an."),
                              QStringLiteral("invalid_refresh_token"));
    return tokenAnswer(*pair);
}

ApiResponse logout(Context &c)
{
    const QString refreshToken = c.text("refresh_token");
    // A refresh token is revoked just when it belongs to the signed-in user. A foreign or unknown
    // one is ignored, and the logout still succeeds.
    if (c.store.tokens.validRefreshTokens(c.user->id).contains(refreshToken))
        c.store.tokens.revokeRefresh(refreshToken);
    // Ends the access token that this very request came with, whatever happened to the refresh
    // token.
    c.store.tokens.revokeAccess(c.accessToken);
    return Envelope::ok(QJsonValue::Null);
}

// All checks come before the account is stored, so a refused registration leaves no trace. Email
// and name are trimmed, while the password is taken exactly as sent.
ApiResponse registerAccount(Context &c)
{
    const QString email = c.text("email").trimmed();
    const QString password = c.text("password");
    const QString name = c.text("display_name").trimmed();
    if (!Validation::isEmail(email))
        return Envelope::validation(QStringLiteral("Bitte geben Sie eine gültige E-Mail-Adresse an."));
    if (password.size() < Validation::minimumPasswordLength)
        return Envelope::validation(QStringLiteral("Das Passwort muss mindestens 10 Zeichen lang sein."));
    if (name.isEmpty())
        return Envelope::validation(QStringLiteral("Bitte geben Sie Ihren Namen an."));
    if (c.store.accountByEmail(email))
        return Envelope::fail(409, QStringLiteral("Für diese E-Mail-Adresse besteht bereits ein Konto."),
                              QStringLiteral("email_taken"));
    Account account;
    account.id = newId();
    account.email = email;
    account.password = password;
    account.displayName = name;
    account.createdMs = c.now;
    // Addresses of this domain count as verified at once (to test both answers).
    account.emailVerified = email.toLower().endsWith(QLatin1String("@verified.example.test"));
    c.store.accounts.append(account);
    // The account already exists at this point, verified or not; the mailed token just lets
    // verifyEmail set the flag later.
    if (!account.emailVerified) {
        const QString token = randomToken("ev_");
        c.store.verificationTokens.insert(token, account.id);
        c.store.sendMail(QStringLiteral("verification"), email, token, c.now);
    }
    return Envelope::ok(account.record(), 201);
}

ApiResponse forgotPassword(Context &c)
{
    // The mail goes to the address stored in the account, not to the text of the request.
    if (Account *account = c.store.accountByEmail(c.text("email"))) {
        const QString token = randomToken("pr_");
        c.store.resetTokens.insert(token, account->id);
        c.store.sendMail(QStringLiteral("password_reset"), account->email, token, c.now);
    }
    return Envelope::ok(QJsonValue::Null); // the same answer for unknown addresses
}

ApiResponse resetPassword(Context &c)
{
    const QString token = c.text("token");
    Account *account = c.store.accountById(c.store.resetTokens.value(token));
    // An unknown token and one whose account no longer exists get the same answer.
    if (token.isEmpty() || !account)
        return Envelope::fail(400, QStringLiteral("Der Link zum Zurücksetzen ist ungültig oder abgelaufen."),
                              QStringLiteral("invalid_token"));
    const QString password = c.text("new_password");
    // The token is still in place here, so after a password that is too short the user can try
    // again with the same link.
    if (password.size() < Validation::minimumPasswordLength)
        return Envelope::validation(QStringLiteral("Das Passwort muss mindestens 10 Zeichen lang sein."));
    account->password = password;
    // Removing the token makes the link work once. Revoking the user's tokens afterwards means
    // that sessions from before the reset have to sign in with the new password.
    c.store.resetTokens.remove(token);
    c.store.tokens.revokeUser(account->id);
    return Envelope::ok(QJsonValue::Null);
}

ApiResponse verifyEmail(Context &c)
{
    const QString token = c.text("token");
    Account *account = c.store.accountById(c.store.verificationTokens.value(token));
    if (token.isEmpty() || !account)
        return Envelope::fail(400, QStringLiteral("Der Bestätigungslink ist ungültig oder abgelaufen."),
                              QStringLiteral("invalid_token"));
    account->emailVerified = true;
    // A second click on the same link therefore gets invalid_token, although the address stays
    // verified.
    c.store.verificationTokens.remove(token);
    return Envelope::ok(account->record());
}

ApiResponse resendVerification(Context &c)
{
    Account *account = c.store.accountByEmail(c.text("email"));
    // Unknown and already verified addresses get no mail but the same answer as the others.
    if (account && !account->emailVerified) {
        const QString token = randomToken("ev_");
        c.store.verificationTokens.insert(token, account->id);
        c.store.sendMail(QStringLiteral("verification"), account->email, token, c.now);
    }
    return Envelope::ok(QJsonValue::Null);
}

} // namespace

void registerAuthRoutes(Router &router)
{
    // For callers who have no access token yet or whose token has run out. logout is registered
    // without it because its handler reads c.user and c.accessToken.
    const RouteOptions open{false, {}};
    router.add(QStringLiteral("POST"), QStringLiteral("/auth/login"), login, open);
    router.add(QStringLiteral("POST"), QStringLiteral("/auth/refresh"), refresh, open);
    router.add(QStringLiteral("POST"), QStringLiteral("/auth/logout"), logout);
    router.add(QStringLiteral("POST"), QStringLiteral("/auth/register"), registerAccount, open);
    router.add(QStringLiteral("POST"), QStringLiteral("/auth/password/forgot"), forgotPassword, open);
    router.add(QStringLiteral("POST"), QStringLiteral("/auth/password/reset"), resetPassword, open);
    router.add(QStringLiteral("POST"), QStringLiteral("/auth/email/verify"), verifyEmail, open);
    router.add(QStringLiteral("POST"), QStringLiteral("/auth/email/resend"), resendVerification, open);
}
