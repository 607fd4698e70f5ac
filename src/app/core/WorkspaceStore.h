#pragma once

#include "service/DeviceIndex.h"
#include "service/Workspace.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>
#include <functional>
#include <set>
#include <vector>

// The one owner of the newest Workspace. A Workspace is replaced, never
// changed in place: every change of a record goes through `apply`, which
// builds the next Workspace from the newest one at the moment of the change
// (so a refresh that landed in between is kept). A whole Workspace loaded
// while record edits landed gets those edits replayed before it is put in
// place (see PendingLoad). The shell reads the organisation, the switcher,
// the badge and the profile card from here.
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

    // A load of a whole Workspace under way. The service may have read a list
    // before an action changed it, so the record edits that land while the
    // load runs are kept until it ends (the object goes) and replayed onto
    // its Workspace by `withEditsSince`.
    class PendingLoad
    {
    public:
        ~PendingLoad();
        PendingLoad(PendingLoad &&other) noexcept : m_store(other.m_store), m_mark(other.m_mark)
        {
            other.m_store = nullptr;
        }
        PendingLoad(const PendingLoad &) = delete;
        PendingLoad &operator=(const PendingLoad &) = delete;
        PendingLoad &operator=(PendingLoad &&) = delete;

    private:
        friend class WorkspaceStore;
        PendingLoad(WorkspaceStore *store, quint64 mark) : m_store(store), m_mark(mark) { }
        QPointer<WorkspaceStore> m_store;
        quint64 m_mark;
    };
    PendingLoad beginLoad();
    // The loaded Workspace with the record edits of its organisation that
    // landed since `load` began, in the order they landed.
    Workspace withEditsSince(const PendingLoad &load, Workspace loaded) const;

    WorkspacePtr current() const { return m_workspace; }
    // The current Workspace's devices by id, built once when it was put in place.
    const DeviceIndex &devices() const { return m_devices; }
    bool hasWorkspace() const { return m_workspace != nullptr; }

    // Puts a whole new Workspace (or none) in place.
    void replace(WorkspacePtr workspace);
    // Applies a change to the newest Workspace; with none it is dropped.
    // Returns whether it was applied.
    bool apply(const Change &change);
    // A record edit: the same, but only while the newest Workspace still
    // belongs to the given organisation (a result of one organisation never
    // lands in another); kept for the loads under way.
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
    struct Edit {
        quint64 sequence;
        QString organizationId;
        Change change;
    };
    void endLoad(quint64 mark);

    WorkspacePtr m_workspace;
    DeviceIndex m_devices; // of m_workspace
    // Record edits since the oldest load under way; empty when none runs.
    std::vector<Edit> m_edits;
    std::multiset<quint64> m_loads; // their marks
    quint64 m_nextSequence = 0;
};
