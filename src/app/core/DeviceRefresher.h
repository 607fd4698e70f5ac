#pragma once

#include "app/core/WorkspacePoller.h"

class Navigation;

// Keeps the devices current: while a device is shown on the devices page,
// its latest telemetry is asked for every period and its series are
// extended with the newer points every fourth (one request each); the
// devices list (the connection state of every device, new enrolments) every
// fourth period. A window hidden in the tray shows no device.
class DeviceRefresher : public WorkspacePoller
{
    Q_OBJECT

public:
    static constexpr int ListEvery = 4; // periods between two devices lists
    static constexpr int SeriesEvery = 4; // periods between two extensions of the shown series

    DeviceRefresher(WorkspaceStore &store, const Navigation &navigation, QObject *parent = nullptr);
    void setWindowShown(bool shown) { m_windowShown = shown; }

protected:
    QList<WorkspaceRead> readsFor(const Workspace &workspace, int tick) const override;

private:
    const Navigation &m_navigation;
    bool m_windowShown = true;
};
