#pragma once

#include "monitoring/Notifier.h"

#include <QDBusConnection>
#include <QObject>
#include <QSet>

// Notifier over org.freedesktop.Notifications on a D-Bus session bus, as
// "Tessivo Control". Permission is granted exactly when a notification
// service answers (a running one, or one the bus starts on demand).
// A click on one of its notifications (the "default" action) is clicked()
// with the number show() gave it: the server's own.
class DBusNotifier final : public QObject, public Notifier
{
    Q_OBJECT

public:
    explicit DBusNotifier(QDBusConnection bus = QDBusConnection::sessionBus(), QObject *parent = nullptr);

    QCoro::Task<Result<bool>> permissionGranted() override;
    QCoro::Task<Result<bool>> requestPermission() override;
    QCoro::Task<Result<quint32>> show(QString title, QString body) override;

    static constexpr int ProbeTimeoutMs = 5000;

Q_SIGNALS:
    void clicked(quint32 notification);

private Q_SLOTS:
    void onActionInvoked(uint id, const QString &actionKey);
    void onNotificationClosed(uint id, uint reason);

private:
    QDBusConnection m_bus;
    // Notifications of this console the server still shows.
    QSet<uint> m_shown;
};
