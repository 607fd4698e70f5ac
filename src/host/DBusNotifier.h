#pragma once

#include "monitoring/Notifier.h"

#include <QDBusConnection>

// Notifier over org.freedesktop.Notifications on a D-Bus session bus, as
// "Tessivo Control". Permission is granted exactly when a notification
// service answers (a running one, or one the bus starts on demand).
class DBusNotifier final : public Notifier
{
public:
    explicit DBusNotifier(QDBusConnection bus = QDBusConnection::sessionBus());

    QCoro::Task<Result<bool>> permissionGranted() override;
    QCoro::Task<Result<bool>> requestPermission() override;
    QCoro::Task<Result<void>> show(QString title, QString body) override;

    static constexpr int ProbeTimeoutMs = 5000;

private:
    QDBusConnection m_bus;
};
