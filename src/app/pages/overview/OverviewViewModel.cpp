#include "app/pages/overview/OverviewViewModel.h"

#include "app/core/Session.h"
#include "app/core/Toasts.h"
#include "app/core/WorkspaceStore.h"
#include "service/Records.h"

#include <QDateTime>
#include <cmath>

namespace {
constexpr int ClockIntervalMs = 30'000;
}

OverviewViewModel::OverviewViewModel(QObject *parent)
    : QObject(parent)
    , m_deviceRows(new KeyedRowModel({"id", "name", "hostname", "platform", "status", "cpu", "cpuWarning", "memory",
                                      "memoryWarning", "storage", "storageWarning"},
                                     this))
    , m_alertRows(new KeyedRowModel({"id", "severity", "title", "deviceName", "timeText"}, this))
{
    m_clock.setInterval(ClockIntervalMs);
    connect(&m_clock, &QTimer::timeout, this, &OverviewViewModel::refreshTimes);
    m_clock.start();
}

void OverviewViewModel::setController(RootController *controller)
{
    if (m_controller == controller)
        return;
    if (m_controller) {
        m_controller->workspace()->disconnect(this);
        m_controller->session()->disconnect(this);
    }
    m_controller = controller;
    if (controller) {
        connect(controller->workspace(), &WorkspaceStore::workspaceChanged, this, &OverviewViewModel::refresh);
        connect(controller->session(), &Session::sessionChanged, this, &OverviewViewModel::reloadStateChanged);
    }
    refresh();
    Q_EMIT controllerChanged();
    Q_EMIT reloadStateChanged();
}

void OverviewViewModel::refresh()
{
    const WorkspacePtr ws = m_controller ? m_controller->workspace()->current() : nullptr;
    const Workspace empty;
    const Workspace &current = ws ? *ws : empty;
    m_figures = Overview::figures(current);
    const QList<QJsonObject> devices = Records::objects(current.devices);
    m_firstDeviceId = devices.isEmpty() ? QString() : Records::id(devices.first());
    m_deviceRows->setRows(Overview::deviceRows(current));
    m_alertRows->setRows(Overview::alertRows(current, QDateTime::currentMSecsSinceEpoch()));
    Q_EMIT figuresChanged();
}

void OverviewViewModel::refreshTimes()
{
    const WorkspacePtr ws = m_controller ? m_controller->workspace()->current() : nullptr;
    if (ws)
        m_alertRows->setRows(Overview::alertRows(*ws, QDateTime::currentMSecsSinceEpoch()));
}

QString OverviewViewModel::greeting() const
{
    return Overview::greeting(m_controller ? m_controller->workspace()->userDisplayName() : QString());
}

QString OverviewViewModel::detail() const
{
    const QString name = m_controller ? m_controller->workspace()->organizationName() : QString();
    return QStringLiteral("%1 · Live-Telemetrie").arg(name);
}

QString OverviewViewModel::averageCpuText() const
{
    if (!m_figures.averageCpu)
        return QStringLiteral("—");
    return QString::number(std::lround(*m_figures.averageCpu));
}

bool OverviewViewModel::canReload() const
{
    return m_controller && m_controller->session()->isSignedIn() && !m_controller->session()->isDemo();
}

QString OverviewViewModel::reloadHint() const
{
    if (m_controller && m_controller->session()->isDemo())
        return QStringLiteral("In der Demo gibt es keinen Server, von dem neu geladen werden könnte.");
    return QStringLiteral("Lädt die Daten der Organisation neu vom Server.");
}

void OverviewViewModel::reload()
{
    reloadNow();
}

QCoro::Task<> OverviewViewModel::reloadNow()
{
    if (!canReload() || m_reloading)
        co_return;
    setReloading(true);
    QPointer<OverviewViewModel> self(this);
    QPointer<RootController> controller = m_controller;
    auto pending = controller->session()->reload();
    const Result<void> result = co_await pending;
    if (controller) {
        if (result.ok())
            controller->toasts()->show(QStringLiteral("Daten wurden aktualisiert."));
        else
            controller->toasts()->showError(result.failure());
    }
    if (self)
        setReloading(false);
}

void OverviewViewModel::setReloading(bool reloading)
{
    if (m_reloading == reloading)
        return;
    m_reloading = reloading;
    Q_EMIT reloadStateChanged();
}
