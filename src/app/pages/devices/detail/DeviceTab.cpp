/*
 * Keeps a tab's figures in step with its controller, device id, Workspace and clock. The setters
 * and the clock's tick go straight to refresh, which hands the current Workspace and the matching
 * device to the subclass's rebuild and then emits changed(). Workspace changes pass through
 * followWorkspace first, which compares them with m_builtFrom.
 */
#include "app/pages/devices/detail/DeviceTab.h"

#include "app/core/RootController.h"
#include "app/core/ShellClock.h"
#include "app/core/WorkspaceStore.h"
#include "app/pages/shared/DeviceData.h"
#include "service/Records.h"

#include <QDateTime>

DeviceTab::DeviceTab(QObject *parent) : QObject(parent) { }

void DeviceTab::setController(RootController *controller)
{
    if (m_controller == controller)
        return;
    // Without this, the previous controller's store and clock would go on refreshing the tab.
    disconnect(m_watch);
    disconnect(m_beat);
    m_controller = controller;
    if (controller) {
        m_watch = connect(controller->workspace(), &WorkspaceStore::workspaceChanged, this,
                          &DeviceTab::followWorkspace);
        m_beat = connect(controller->clock(), &ShellClock::ticked, this, &DeviceTab::refresh);
    }
    Q_EMIT controllerChanged();
    refresh();
}

void DeviceTab::setDeviceId(const QString &id)
{
    if (m_deviceId == id)
        return;
    m_deviceId = id;
    Q_EMIT deviceIdChanged();
    refresh();
}

void DeviceTab::followWorkspace()
{
    // A change that left the device and its data (an alert poll) leaves the
    // tab as it is: rebuilt, its lists would make their delegates again.
    const WorkspacePtr ws = m_controller ? m_controller->workspace()->current() : nullptr;
    if (ws && m_builtFrom && sameDeviceData(*m_builtFrom, *ws)) {
        // Taken over without a rebuild, so the next comparison starts from the newest Workspace.
        m_builtFrom = ws;
        return;
    }
    refresh();
}

void DeviceTab::refresh()
{
    // Gives rebuild a valid, empty Workspace when there is no controller or no current one.
    static const Workspace none;
    const WorkspacePtr ws = m_controller ? m_controller->workspace()->current() : nullptr;
    m_builtFrom = ws;
    const Workspace &current = ws ? *ws : none;
    const QJsonObject device = Records::findById(current.devices, m_deviceId).value_or(QJsonObject());
    rebuild(current, device);
    Q_EMIT changed();
}

qint64 DeviceTab::nowMs() const
{
    return m_controller ? m_controller->clock()->now() : QDateTime::currentMSecsSinceEpoch();
}
