/*
 * Runs a dbus-daemon child process whose configuration and socket share one temporary folder.
 * start() writes the configuration, launches the daemon and waits for the address it prints, which
 * address() then hands out. The destructor ends the process.
 */
#include "PrivateDBusDaemon.h"

#include <QDeadlineTimer>
#include <QFile>

#include <QDir>

// A folder name of its own: the default one carries the application's name,
// and a blank in it ("Tessivo Control") breaks the bus address.
PrivateDBusDaemon::PrivateDBusDaemon() : m_dir(QDir::tempPath() + QStringLiteral("/tessivo-dbus-XXXXXX")) { }

// Members are destroyed after this body, so the daemon has been stopped before m_dir removes the
// folder with its socket.
PrivateDBusDaemon::~PrivateDBusDaemon()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
}

bool PrivateDBusDaemon::start()
{
    if (!m_dir.isValid())
        return false;
    const QString configPath = m_dir.filePath(QStringLiteral("session.conf"));
    QFile config(configPath);
    if (!config.open(QIODevice::WriteOnly))
        return false;
    // No <servicedir>: nothing can be started on demand.
    config.write(
        QStringLiteral(R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=%1</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)")
            .arg(m_dir.path())
            .toUtf8());
    // Closing flushes the buffered text, which the daemon could otherwise find incomplete.
    config.close();

    // --nofork keeps the daemon the direct child that terminate() reaches; --print-address=1 puts
    // the address on standard output, read below.
    m_process.start(QStringLiteral("dbus-daemon"),
                    {QStringLiteral("--config-file=") + configPath, QStringLiteral("--nofork"),
                     QStringLiteral("--print-address=1")});
    if (!m_process.waitForStarted(5000))
        return false;
    // One deadline spans all reads, so output arriving in pieces cannot stretch the wait.
    const QDeadlineTimer deadline(10000);
    while (!m_process.canReadLine()) {
        if (deadline.hasExpired() || !m_process.waitForReadyRead(int(deadline.remainingTime())))
            return false;
    }
    m_address = QString::fromUtf8(m_process.readLine()).trimmed();
    return !m_address.isEmpty();
}
