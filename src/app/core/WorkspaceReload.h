#pragma once

#include <QCoroTask>
#include <QObject>
#include <QtQmlIntegration>

class Session;
class Toasts;

// "Aktualisieren": loads the current organisation again, from the overview's
// button or F5 anywhere in the shell. One reload runs at a time; a toast tells
// the outcome and a failure keeps the Workspace as it was.
class WorkspaceReload : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Das Neuladen wird vom Controller bereitgestellt.")

    // The demo has no server to reload from.
    Q_PROPERTY(bool canReload READ canReload NOTIFY stateChanged)
    Q_PROPERTY(bool reloading READ reloading NOTIFY stateChanged)
    Q_PROPERTY(QString hint READ hint NOTIFY stateChanged)

public:
    WorkspaceReload(Session &session, Toasts &toasts, QObject *parent = nullptr);

    bool canReload() const;
    bool reloading() const { return m_reloading; }
    QString hint() const;

    // In the demo a reload asked for by key says why nothing happens.
    Q_INVOKABLE void reload();
    // Awaitable from C++ (tests): the same as reload().
    QCoro::Task<> reloadNow();

Q_SIGNALS:
    void stateChanged();

private:
    void setReloading(bool reloading);

    Session &m_session;
    Toasts &m_toasts;
    bool m_reloading = false;
};
