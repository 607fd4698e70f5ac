/*
 * Ties a page's view model to one controller at a time and has the page rebuild through refresh
 * when the controller or its Workspace changes. The accessors fall back to an empty Workspace, an
 * empty index or the system time, so refresh can also run without a controller.
 */
#include "app/pages/shared/PageViewModel.h"

#include "app/core/RootController.h"
#include "app/core/ShellClock.h"
#include "app/core/WorkspaceStore.h"

#include <QDateTime>

RootController *PageViewModel::controller() const { return m_controller; }

PageViewModel::PageViewModel(QObject *parent) : QObject(parent) { }

void PageViewModel::setController(RootController *controller)
{
    if (controller == m_controller)
        return;
    if (m_controller) {
        // Without this the old controller's store would go on triggering refresh beside the new
        // one's.
        disconnect(m_controller->workspace(), nullptr, this, nullptr);
        disconnect(m_controller->clock(), nullptr, this, nullptr);
    }
    m_controller = controller;
    if (controller) {
        connect(controller->workspace(), &WorkspaceStore::workspaceChanged, this, [this] { refresh(); });
        connect(controller->clock(), &ShellClock::ticked, this, [this] { clockTicked(); });
    }
    emit controllerChanged();
    refresh();
}

const DeviceIndex &PageViewModel::devicesById() const
{
    // Static, because the returned reference must outlive the call.
    static const DeviceIndex none;
    return m_controller ? m_controller->workspace()->devices() : none;
}

qint64 PageViewModel::nowMs() const
{
    return m_controller ? m_controller->clock()->now() : QDateTime::currentMSecsSinceEpoch();
}

WorkspacePtr PageViewModel::workspace() const
{
    static const WorkspacePtr empty = std::make_shared<const Workspace>();
    if (!m_controller)
        return empty;
    const WorkspacePtr current = m_controller->workspace()->current();
    return current ? current : empty;
}
