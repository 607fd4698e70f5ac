#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A D-Bus session bus of its own with no activatable services: tests use it to
// show what happens when a desktop service (Secret Service, notifications) is
// missing, whatever runs on the machine's real session bus.
class PrivateDBusDaemon
{
public:
    PrivateDBusDaemon();
    ~PrivateDBusDaemon();
    PrivateDBusDaemon(const PrivateDBusDaemon &) = delete;
    PrivateDBusDaemon &operator=(const PrivateDBusDaemon &) = delete;

    // Starts dbus-daemon; false when it is not installed or does not come up.
    bool start();
    // The address for DBUS_SESSION_BUS_ADDRESS or QDBusConnection::connectToBus.
    QString address() const { return m_address; }

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    QString m_address;
};
