/*
 * Holds the severity and device choice and emits changed only when a value really differs. It
 * listens to the store to notice a change of organisation.
 */
#include "app/core/AlertFilter.h"

#include "app/core/WorkspaceStore.h"

AlertFilter::AlertFilter(const WorkspaceStore &store, QObject *parent)
    : QObject(parent), m_store(store), m_organizationId(store.organizationId())
{
    connect(&store, &WorkspaceStore::workspaceChanged, this, [this] {
        const QString organizationId = m_store.organizationId();
        if (organizationId == m_organizationId)
            return;
        m_organizationId = organizationId;
        // Only the device is dropped; the severity stays.
        setDeviceId({});
    });
}

void AlertFilter::setSeverity(const QString &severity)
{
    if (severity == m_severity)
        return;
    m_severity = severity;
    emit changed();
}

void AlertFilter::setDeviceId(const QString &deviceId)
{
    if (deviceId == m_deviceId)
        return;
    m_deviceId = deviceId;
    emit changed();
}

void AlertFilter::clear()
{
    if (!active())
        return;
    // Cleared directly, not through the setters, so that listeners get one signal instead of two.
    m_severity.clear();
    m_deviceId.clear();
    emit changed();
}
