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
// notification of either kind.
class DesktopNotifier final : public QObject, public Notifier
{
    Q_OBJECT

public:
    DesktopNotifier(DBusNotifier &service, TrayPresence &tray,
                    QDBusConnection bus = QDBusConnection::sessionBus(), QObject *parent = nullptr);

    QCoro::Task<Result<bool>> permissionGranted() override;
    QCoro::Task<Result<bool>> requestPermission() override;
    QCoro::Task<Result<void>> show(QString title, QString body) override;

Q_SIGNALS:
    void clicked();

private:
    // Whether the tray's balloon reaches the screen without the notification
    // service: not when the tray is a StatusNotifierItem host, whose
    // messages Qt sends to that very service.
    QCoro::Task<bool> trayShowsMessages();

    DBusNotifier &m_service;
    TrayPresence &m_tray;
    QDBusConnection m_bus;
};
