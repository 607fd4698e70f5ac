#pragma once

#include "service/Workspace.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>
#include <functional>

// The one owner of the newest Workspace. A Workspace is replaced, never
// changed in place: every change of a record goes through `apply`, which
// builds the next Workspace from the newest one at the moment of the change
// (so a refresh that landed in between is kept). The shell reads the
// organisation, the switcher, the badge and the profile card from here.
class WorkspaceStore : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Der Arbeitsbereich wird vom Controller bereitgestellt.")

    Q_PROPERTY(bool hasWorkspace READ hasWorkspace NOTIFY workspaceChanged)
    Q_PROPERTY(QString organizationId READ organizationId NOTIFY workspaceChanged)
    Q_PROPERTY(QString organizationName READ organizationName NOTIFY workspaceChanged)
    // [{id, name}] in the Workspace's order, for the organisation switcher.
    Q_PROPERTY(QVariantList organizations READ organizations NOTIFY workspaceChanged)
    // Index of the loaded organisation in `organizations` (-1 when absent).
    Q_PROPERTY(int organizationIndex READ organizationIndex NOTIFY workspaceChanged)
    // The switcher is shown only with two or more organisations.
    Q_PROPERTY(bool organizationSwitcherVisible READ organizationSwitcherVisible NOTIFY workspaceChanged)
    // Alerts with status `open` (the badge of "Ereignisse"; hidden at 0).
    Q_PROPERTY(int openAlertCount READ openAlertCount NOTIFY workspaceChanged)
    Q_PROPERTY(QString userDisplayName READ userDisplayName NOTIFY workspaceChanged)
    Q_PROPERTY(QString userEmail READ userEmail NOTIFY workspaceChanged)
    // Initials of the display name for the avatar (at most two capitals).
    Q_PROPERTY(QString userInitials READ userInitials NOTIFY workspaceChanged)
    // The signed-in User record as a map, {} without Workspace.
    Q_PROPERTY(QVariantMap user READ user NOTIFY workspaceChanged)

public:
    using Change = std::function<Workspace(const Workspace &)>;

    explicit WorkspaceStore(QObject *parent = nullptr);

    WorkspacePtr current() const { return m_workspace; }
    bool hasWorkspace() const { return m_workspace != nullptr; }

    // Puts a whole new Workspace (or none) in place.
    void replace(WorkspacePtr workspace);
    // Applies a change to the newest Workspace; with none it is dropped.
    // Returns whether it was applied.
    bool apply(const Change &change);
    // The same, but only while the newest Workspace still belongs to the
    // given organisation: a result of one organisation never lands in another.
    bool applyFor(const QString &organizationId, const Change &change);

    QString organizationId() const;
    QString organizationName() const;
    QVariantList organizations() const;
    int organizationIndex() const;
    bool organizationSwitcherVisible() const;
    int openAlertCount() const;
    QString userId() const;
    QString userDisplayName() const;
    QString userEmail() const;
    QString userInitials() const;
    QVariantMap user() const;

Q_SIGNALS:
    void workspaceChanged();

private:
    WorkspacePtr m_workspace;
};
