#pragma once

#include "app/core/Session.h"
#include "app/screens/SignInActions.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QUrl>
#include <QtQmlIntegration>

// State and rules of the sign-in screen in its five modes: login, register,
// forgot, reset and verify. The view lays out and binds; everything it shows
// (heading, which fields and buttons, error and notice, busy) comes from here.
//
// From QML: set `session`; the start address is read once when the object
// is complete, and a verification link is sent at once. From C++: construct
// with actions and the start address, then call start().
class SignInViewModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)

    Q_PROPERTY(Session *session READ session WRITE setSession NOTIFY sessionChanged)

    Q_PROPERTY(Mode mode READ mode NOTIFY modeChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY fieldsChanged)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY fieldsChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY fieldsChanged)
    Q_PROPERTY(QString passwordRepeat READ passwordRepeat WRITE setPasswordRepeat NOTIFY fieldsChanged)
    // Held in capitals: every input is turned into upper case.
    Q_PROPERTY(QString mfaCode READ mfaCode WRITE setMfaCode NOTIFY fieldsChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY messagesChanged)
    Q_PROPERTY(QString noticeText READ noticeText NOTIFY messagesChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(QString linkToken READ linkToken NOTIFY linkChanged)
    Q_PROPERTY(bool invitationLink READ invitationLink NOTIFY linkChanged)

    // Presentation derived from the mode.
    Q_PROPERTY(QString heading READ heading NOTIFY modeChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY modeChanged)
    Q_PROPERTY(bool showName READ showName NOTIFY modeChanged)
    Q_PROPERTY(bool showEmail READ showEmail NOTIFY modeChanged)
    Q_PROPERTY(bool showPassword READ showPassword NOTIFY modeChanged)
    Q_PROPERTY(bool showPasswordRepeat READ showPasswordRepeat NOTIFY modeChanged)
    Q_PROPERTY(bool showMfaCode READ showMfaCode NOTIFY modeChanged)
    Q_PROPERTY(bool showVerifyProgress READ showVerifyProgress NOTIFY busyChanged)
    Q_PROPERTY(bool showSubmit READ showSubmit NOTIFY modeChanged)
    Q_PROPERTY(bool showAccountLinks READ showAccountLinks NOTIFY modeChanged)
    // Also on the verification card once the check has ended (or when the
    // link had no token), never while it runs.
    Q_PROPERTY(bool showBackToLogin READ showBackToLogin NOTIFY backToLoginChanged)
    Q_PROPERTY(bool showDemo READ showDemo NOTIFY modeChanged)
    Q_PROPERTY(int passwordMinLength READ passwordMinLength NOTIFY modeChanged)

    // The field the last send attempt stopped at ("" when none) and its hint.
    Q_PROPERTY(QString invalidField READ invalidField NOTIFY validationChanged)
    Q_PROPERTY(QString fieldHint READ fieldHint NOTIFY validationChanged)

public:
    // Login and register and forgot are chosen by the user; reset and
    // verify come only from the start address's link.
    enum class Mode { Login, Register, Forgot, Reset, Verify };
    Q_ENUM(Mode)

    static constexpr int NewPasswordMinLength = 12;
    static constexpr int NameMinLength = 2;

    explicit SignInViewModel(QObject *parent = nullptr);
    SignInViewModel(SignInActions actions, const QUrl &startAddress, QObject *parent = nullptr);
    ~SignInViewModel() override;

    // Reads the start address (mode, link token) and starts the verification
    // of a verification link. Called once.
    QCoro::Task<> start();

    Session *session() const { return m_session; }
    void setSession(Session *session);

    Mode mode() const { return m_mode; }
    QString name() const { return m_name; }
    QString email() const { return m_email; }
    QString password() const { return m_password; }
    QString passwordRepeat() const { return m_passwordRepeat; }
    QString mfaCode() const { return m_mfaCode; }
    void setName(const QString &value);
    void setEmail(const QString &value);
    void setPassword(const QString &value);
    void setPasswordRepeat(const QString &value);
    void setMfaCode(const QString &value);

    QString errorText() const { return m_errorText; }
    QString noticeText() const { return m_noticeText; }
    bool busy() const { return m_busy; }
    QString linkToken() const { return m_linkToken; }
    bool invitationLink() const { return m_invitationLink; }

    QString heading() const;
    QString subtitle() const;
    bool showName() const;
    bool showEmail() const;
    bool showPassword() const;
    bool showPasswordRepeat() const;
    bool showMfaCode() const;
    bool showVerifyProgress() const;
    bool showSubmit() const;
    bool showAccountLinks() const;
    bool showBackToLogin() const;
    bool showDemo() const;
    int passwordMinLength() const;

    QString invalidField() const { return m_invalidField; }
    QString fieldHint() const { return m_fieldHint; }

    // The first shown field that breaks its rules ("" when all are fine),
    // and the hint for it.
    QString firstInvalidField(QString *hint = nullptr) const;

    // Sends the form when every shown field meets its rules. Returns the
    // field to point out, or "" when the form was sent (or is already busy).
    Q_INVOKABLE QString submit();
    // Mode change by the user: login, register or forgot from the links,
    // login from "Zurück zur Anmeldung"; the link-only modes are refused.
    Q_INVOKABLE void switchMode(SignInViewModel::Mode mode);
    // "Bestätigung erneut senden": the form's field rules are not applied.
    Q_INVOKABLE void resend();
    Q_INVOKABLE void openDemo();

    // The awaitable forms of the requests, for tests and for submit()/resend().
    QCoro::Task<> send();
    QCoro::Task<> resendVerification();

    // QQmlParserStatus
    void classBegin() override { }
    void componentComplete() override;

signals:
    void sessionChanged();
    void modeChanged();
    void backToLoginChanged();
    void fieldsChanged();
    void messagesChanged();
    void busyChanged();
    void linkChanged();
    void validationChanged();

private:
    void readStartAddress(const QUrl &address);
    QCoro::Task<> verify();
    void setMode(Mode mode);
    void setBusy(bool busy);
    void setMessages(const QString &error, const QString &notice);
    void setError(const QString &error);
    void setNotice(const QString &notice);
    void setValidation(const QString &field, const QString &hint);
    void clearValidationFor(const QString &field);

    SignInActions m_actions;
    QPointer<Session> m_session;
    QUrl m_startAddress;
    bool m_started = false;

    Mode m_mode = Mode::Login;
    QString m_name;
    QString m_email;
    QString m_password;
    QString m_passwordRepeat;
    QString m_mfaCode;
    QString m_errorText;
    QString m_noticeText;
    bool m_busy = false;
    QString m_linkToken;
    bool m_invitationLink = false;
    QString m_invalidField;
    QString m_fieldHint;
};
