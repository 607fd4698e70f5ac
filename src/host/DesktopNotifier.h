#pragma once

#include "monitoring/Notifier.h"

#include <QDBusConnection>
#include <QObject>

class DBusNotifier;
class TrayPresence;

// The notifier the console uses: the desktop's notification service when one
// answers on the session bus; otherwise the tray's message balloon where a
// tray shows it itself; otherwise permission reads false. Decided afresh for
// every notification, as services come and go. clicked() is a click on a
// notification of either kind, with the number show() gave it.
class DesktopNotifier final : public QObject, public Notifier
{
    Q_OBJECT

public:
    DesktopNotifier(DBusNotifier &service, TrayPresence &tray,
                    QDBusConnection bus = QDBusConnection::sessionBus(), QObject *parent = nullptr);

    QCoro::Task<Result<bool>> permissionGranted() override;
    QCoro::Task<Result<bool>> requestPermission() override;
    QCoro::Task<Result<quint32>> show(QString title, QString body) override;

    // Balloons are numbered from here up, the service's notifications keep
    // the service's numbers: it counts from 1 and never gets this far.
    static constexpr quint32 FirstBalloon = 0x8000'0000;

Q_SIGNALS:
    void clicked(quint32 notification);

private:
    // Whether the tray's balloon reaches the screen without the notification
    // service: not when the tray is a StatusNotifierItem host, whose
    // messages Qt sends to that very service.
    QCoro::Task<bool> trayShowsMessages();

    DBusNotifier &m_service;
    TrayPresence &m_tray;
    QDBusConnection m_bus;
    quint32 m_balloon = 0; // number of the balloon shown last (0: none yet)
};
