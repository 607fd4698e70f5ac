/*
 * Feeds the overview page from the current Workspace and redoes only what can have changed. A
 * refresh rebuilds the device half when the device data differ from those of the Workspace used
 * last, then derives the alert half each time and signals once, after all members are set. A clock
 * tick rebuilds the alert rows alone, without a signal.
 */
#include "app/pages/overview/OverviewViewModel.h"

#include "app/core/WorkspaceStore.h"
#include "app/pages/shared/DeviceData.h"
#include "service/Records.h"

#include <cmath>

OverviewViewModel::OverviewViewModel(QObject *parent)
    : PageViewModel(parent),
      m_deviceRows(
          new KeyedRowModel({"id", "name", "hostname", "platform", "status", "cpu", "cpuWarning", "memory",
                             "memoryWarning", "storage", "storageWarning", "accessibleSummary"},
                            this)),
      m_alertRows(
          new KeyedRowModel({"id", "severityTone", "severityIcon", "title", "deviceName", "timeText"}, this))
{
}

void OverviewViewModel::refresh()
{
    const WorkspacePtr ws = workspace();
    const Workspace &current = *ws;
    if (!m_derivedFrom || !sameDeviceData(*m_derivedFrom, current)) {
        m_deviceFigures = Overview::deviceFigures(current);
        const QList<QJsonObject> devices = Records::objects(current.devices);
        m_firstDeviceId = devices.isEmpty() ? QString() : Records::id(devices.first());
        m_deviceRows->setRows(Overview::deviceRows(current));
    }
    // Stored even when the device half was kept, so that the next comparison is made against the
    // newest Workspace.
    m_derivedFrom = ws;
    // Starts from the kept device figures, whose alert counts are zero. Starting from m_figures
    // would add the alerts on top of those counted by the previous refresh.
    m_figures = Overview::withAlertFigures(m_deviceFigures, current.alerts);
    m_alertRows->setRows(Overview::alertRows(current, devicesById(), nowMs()));
    Q_EMIT figuresChanged();
}

// Relative times grow older without a Workspace change.
void OverviewViewModel::clockTicked()
{
    m_alertRows->setRows(Overview::alertRows(*workspace(), devicesById(), nowMs()));
}

QString OverviewViewModel::greeting() const
{
    // Without a controller the empty name leads to the greeting without a name.
    return Overview::greeting(controller() ? controller()->workspace()->userDisplayName() : QString());
}

QString OverviewViewModel::detail() const
{
    const QString name = controller() ? controller()->workspace()->organizationName() : QString();
    return QStringLiteral("%1 · Live-Telemetrie").arg(name);
}

QString OverviewViewModel::averageCpuText() const
{
    if (!m_figures.averageCpu)
        return QStringLiteral("—");
    return QString::number(std::lround(*m_figures.averageCpu));
}
