/*
 * Declares the state behind the organisation-creation form and the callbacks it acts through. A
 * view writes the name, binds to the derived properties and calls submit or logout; C++ callers
 * can await the coroutines behind them instead. Setting a different session replaces both
 * callbacks together.
 */
#pragma once

#include "service/Result.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQmlIntegration>
#include <functional>

#include "app/core/Session.h"

// The callbacks of the organisation-creation screen.
struct OrganizationSetupActions {
    std::function<QCoro::Task<Result<void>>(QString)> create; // the name as typed
    std::function<QCoro::Task<Result<void>>()> logout;

    static OrganizationSetupActions of(Session *session);
};

// State and rules of the organisation-creation screen: the name field
// (at most 120 characters, at least 2 once trimmed), busy and the error box.
class OrganizationSetupViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Session *session READ session WRITE setSession NOTIFY sessionChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorTextChanged)
    Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY canSubmitChanged)
    Q_PROPERTY(QString submitLabel READ submitLabel NOTIFY busyChanged)
    Q_PROPERTY(int maxNameLength READ maxNameLength CONSTANT)

public:
    // Measured on the trimmed name, whereas the maximum cuts the text with its blanks.
    static constexpr int MinNameLength = 2;
    // Counted in QString's UTF-16 units, so an emoji outside the basic plane takes two.
    static constexpr int MaxNameLength = 120;

    explicit OrganizationSetupViewModel(QObject *parent = nullptr);
    // Takes the callbacks ready-made, so the screen's rules can run without a session.
    explicit OrganizationSetupViewModel(OrganizationSetupActions actions, QObject *parent = nullptr);

    Session *session() const { return m_session; }
    void setSession(Session *session);

    QString name() const { return m_name; }
    // Typing beyond 120 characters is refused: the text is cut there.
    void setName(const QString &name);
    bool busy() const { return m_busy; }
    QString errorText() const { return m_errorText; }
    bool canSubmit() const;
    // Depends on busy alone, which is why its property shares busyChanged.
    QString submitLabel() const;
    int maxNameLength() const { return MaxNameLength; }

    // Starts create without waiting for it, and does nothing while canSubmit is false.
    Q_INVOKABLE void submit();
    Q_INVOKABLE void logout();

    QCoro::Task<> create();
    QCoro::Task<> signOut();

signals:
    void sessionChanged();
    void nameChanged();
    void busyChanged();
    void errorTextChanged();
    void canSubmitChanged();

private:
    void setBusy(bool busy);
    void setErrorText(const QString &text);

    OrganizationSetupActions m_actions;
    // Not owned; turns null when the session is destroyed.
    QPointer<Session> m_session;
    QString m_name;
    bool m_busy = false;
    QString m_errorText;
};
