#include "app/core/Navigation.h"

#include "app/core/WorkspaceStore.h"
#include "service/Records.h"

Navigation::Navigation(const WorkspaceStore &store, QObject *parent) : QObject(parent), m_store(store)
{
    connect(&store, &WorkspaceStore::workspaceChanged, this, &Navigation::followEffectiveDevice);
    m_effectiveDeviceId = effectiveDeviceId();
}

QString Navigation::effectiveDeviceId() const
{
    const WorkspacePtr workspace = m_store.current();
    if (!workspace)
        return m_selectedDeviceId;
    // A selection left from another session or organisation names no device
    // here; the page then shows the first device, and the module toggle must
    // address that one, not a device of somewhere else.
    if (!m_selectedDeviceId.isEmpty() && m_store.devices().contains(m_selectedDeviceId))
        return m_selectedDeviceId;
    if (!workspace->devices.isEmpty())
        return Records::id(workspace->devices.first().toObject());
    return {};
}

void Navigation::followEffectiveDevice()
{
    const QString effective = effectiveDeviceId();
    if (effective == m_effectiveDeviceId)
        return;
    m_effectiveDeviceId = effective;
    emit effectiveDeviceChanged();
}

void Navigation::navigate(Pages::Page page)
{
    if (page == m_page)
        return;
    m_page = page;
    emit pageChanged();
}

void Navigation::openDevice(const QString &deviceId)
{
    select(deviceId);
    navigate(Pages::Page::Devices);
}

void Navigation::openAlerts() { navigate(Pages::Page::Alerts); }

void Navigation::select(const QString &deviceId)
{
    if (deviceId == m_selectedDeviceId)
        return;
    m_selectedDeviceId = deviceId;
    emit selectedDeviceChanged();
    followEffectiveDevice();
}
