#pragma once

#include "app/core/AppServices.h"
#include "app/core/Session.h"

#include <QObject>
#include <QUrl>
#include <QVariantMap>
#include <QtQmlIntegration>

class AlertActions;
class BulkActions;
class AlertFilter;
class DeviceActions;
class LiveUpdates;
class Navigation;
class OrganizationActions;
class RemoteActions;
class ReportActions;
class ShellClock;
class TableExport;
class Toasts;
class WorkspaceReload;
class WorkspaceStore;

// The top of the interface: builds the parts and wires them, nothing more.
// The session decides the screen; the Workspace store owns the Workspace;
// navigation holds the page and the chosen device; the toasts their
// messages; one action group per domain carries out the record actions;
// the table export saves shown tables as CSV; the reload loads the
// organisation again; the clock beats once a minute for the times shown;
// the live updates keep the Workspace current while signed in.
// Views and view models reach each part through its property here.
class RootController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Der Controller wird vom Host bereitgestellt.")

    Q_PROPERTY(Session *session READ session CONSTANT)
    Q_PROPERTY(WorkspaceStore *workspace READ workspace CONSTANT)
    Q_PROPERTY(Navigation *navigation READ navigation CONSTANT)
    Q_PROPERTY(Toasts *toasts READ toasts CONSTANT)
    Q_PROPERTY(AlertFilter *alertFilter READ alertFilter CONSTANT)
    Q_PROPERTY(AlertActions *alerts READ alerts CONSTANT)
    Q_PROPERTY(DeviceActions *devices READ devices CONSTANT)
    Q_PROPERTY(RemoteActions *remoteActions READ remoteActions CONSTANT)
    Q_PROPERTY(ReportActions *reports READ reports CONSTANT)
    Q_PROPERTY(OrganizationActions *organization READ organization CONSTANT)
    Q_PROPERTY(TableExport *tableExport READ tableExport CONSTANT)
    Q_PROPERTY(WorkspaceReload *workspaceReload READ workspaceReload CONSTANT)
    Q_PROPERTY(ShellClock *clock READ clock CONSTANT)
    Q_PROPERTY(LiveUpdates *live READ live CONSTANT)
    // The document of the session's screen, relative to the main document.
    Q_PROPERTY(QString screenDocument READ screenDocument NOTIFY screenDocumentChanged)
    Q_MOC_INCLUDE("app/core/TableExport.h")
    Q_MOC_INCLUDE("app/core/WorkspaceReload.h")
    Q_MOC_INCLUDE("app/core/ShellClock.h")
    Q_MOC_INCLUDE("app/core/LiveUpdates.h")

public:
    RootController(AppServices services, QUrl startAddress, QObject *parent = nullptr);
    ~RootController() override;

    Session *session() const { return m_session; }
    WorkspaceStore *workspace() const { return m_store; }
    Navigation *navigation() const { return m_navigation; }
    Toasts *toasts() const { return m_toasts; }
    AlertFilter *alertFilter() const { return m_alertFilter; }
    AlertActions *alerts() const { return m_alerts; }
    DeviceActions *devices() const { return m_devices; }
    RemoteActions *remoteActions() const { return m_remoteActions; }
    ReportActions *reports() const { return m_reports; }
    OrganizationActions *organization() const { return m_organization; }
    TableExport *tableExport() const { return m_tableExport; }
    WorkspaceReload *workspaceReload() const { return m_workspaceReload; }
    ShellClock *clock() const { return m_clock; }
    BulkActions *bulk() const { return m_bulk; }
    LiveUpdates *live() const { return m_live; }

    // The screen documents: the sign-in screen also stands beneath the
    // loading screen of its sign-in, so that a failed first load finds the
    // form as it was, with its error.
    static QString screenDocumentFor(Session::Screen screen);
    QString screenDocument() const;
    // What the screen's document is made with: the shell takes this
    // controller, the other screens the session.
    Q_INVOKABLE QVariantMap screenProperties();

signals:
    void screenDocumentChanged();

private:
    // Children, in the order they are built (each needs the ones before).
    WorkspaceStore *m_store;
    Navigation *m_navigation;
    Toasts *m_toasts;
    Session *m_session;
    LiveUpdates *m_live;
    AlertFilter *m_alertFilter;
    AlertActions *m_alerts;
    DeviceActions *m_devices;
    RemoteActions *m_remoteActions;
    ReportActions *m_reports;
    OrganizationActions *m_organization;
    TableExport *m_tableExport;
    WorkspaceReload *m_workspaceReload;
    ShellClock *m_clock;
    BulkActions *m_bulk;
    QString m_shownDocument;
};
