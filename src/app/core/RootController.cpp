#include "app/core/RootController.h"

#include "app/core/AlertActions.h"
#include "app/core/AlertFilter.h"
#include "app/core/BulkActions.h"
#include "app/core/DeviceActions.h"
#include "app/core/LiveUpdates.h"
#include "app/core/Navigation.h"
#include "app/core/OrganizationActions.h"
#include "app/core/RemoteActions.h"
#include "app/core/ReportActions.h"
#include "app/core/Session.h"
#include "app/core/ShellClock.h"
#include "app/core/TableExport.h"
#include "app/core/Toasts.h"
#include "app/core/WorkspaceReload.h"
#include "app/core/WorkspaceStore.h"
#include "demo/DemoRecordEdits.h"

RootController::RootController(AppServices services, QUrl startAddress, QObject *parent)
    : QObject(parent), m_store(new WorkspaceStore(this)), m_navigation(new Navigation(*m_store, this)),
      m_toasts(new Toasts(this)),
      m_session(new Session(services, std::move(startAddress), *m_store, *m_navigation, *m_toasts, this)),
      m_live(
          new LiveUpdates(*m_session, *m_store, *m_navigation, services.notifier, services.settings, this)),
      m_alertFilter(new AlertFilter(*m_store, this))
{
    const ActionContext context{*m_session, *m_store, *m_navigation, *m_toasts, services.reportExport,
                                *m_live};
    m_alerts = new AlertActions(context, this);
    m_devices = new DeviceActions(context, this);
    m_remoteActions = new RemoteActions(context, this);
    m_reports = new ReportActions(context, this);
    m_organization = new OrganizationActions(context, this);
    m_tableExport = new TableExport(services.reportExport, *m_toasts, this);
    m_workspaceReload = new WorkspaceReload(*m_session, *m_toasts, this);
    m_clock = new ShellClock(this);
    m_bulk = new BulkActions(context, this);
    connect(m_clock, &ShellClock::ticked, this, [this] {
        if (!m_session->isDemo() || !m_store->hasWorkspace())
            return;
        const qint64 now = m_clock->now();
        const QJsonArray actions = m_store->current()->remoteActions;
        const QJsonArray kept = Demo::keptOpenActions(actions, now);
        if (kept != actions)
            (void)m_store->apply([kept](const Workspace &current) {
                Workspace next = current;
                next.remoteActions = kept;
                return next;
            });
    });
    connect(m_session, &Session::screenChanged, this, [this] {
        if (screenDocument() != m_shownDocument) {
            m_shownDocument = screenDocument();
            emit screenDocumentChanged();
        }
    });
    m_shownDocument = screenDocument();
}

QString RootController::screenDocumentFor(Session::Screen screen)
{
    switch (screen) {
    case Session::Screen::Shell:
        return QStringLiteral("shell/AppShell.qml");
    case Session::Screen::CreateOrganization:
        return QStringLiteral("screens/OrganizationSetupScreen.qml");
    case Session::Screen::SignIn:
    case Session::Screen::Loading:
        break;
    }
    return QStringLiteral("screens/SignInScreen.qml");
}

QString RootController::screenDocument() const { return screenDocumentFor(m_session->screen()); }

QVariantMap RootController::screenProperties()
{
    if (m_session->screen() == Session::Screen::Shell)
        return {{QStringLiteral("controller"), QVariant::fromValue(this)}};
    return {{QStringLiteral("session"), QVariant::fromValue(m_session)}};
}

// The pollers go first (they must stop before the store they feed), then the
// session they follow.
RootController::~RootController()
{
    delete m_live;
    delete m_session;
}
