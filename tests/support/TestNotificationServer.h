#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusError>
#include <QDBusMessage>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

// A desktop notification service as the freedesktop notification standard describes
// it, recording what it is asked to show; click() and dismiss() send the signals
// a real one sends when the user clicks or closes a notification.
class TestNotificationServer : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    struct Shown {
        QString application;
        QString summary;
        QString body;
        QStringList actions;
        QVariantMap hints;
    };
    QList<Shown> shown;
    QStringList capabilities{QStringLiteral("body")};
    bool refuse = false;

    // Serves on the bus under the well-known name.
    bool serve(QDBusConnection connection)
    {
        m_connection = std::make_unique<QDBusConnection>(connection);
        return connection.isConnected()
            && connection.registerObject(QStringLiteral("/org/freedesktop/Notifications"), this,
                                         QDBusConnection::ExportAllSlots)
            && connection.registerService(QStringLiteral("org.freedesktop.Notifications"));
    }

    // The user clicks notification `id` (its default action, or another key).
    void click(uint id, const QString &actionKey = QStringLiteral("default"))
    {
        send(QStringLiteral("ActionInvoked"), {id, actionKey});
    }
    // The user closes notification `id` (reason 2: dismissed by the user).
    void dismiss(uint id) { send(QStringLiteral("NotificationClosed"), {id, uint(2)}); }

public slots:
    uint Notify(const QString &application, uint replacesId, const QString &icon, const QString &summary,
                const QString &body, const QStringList &actions, const QVariantMap &hints, int timeout)
    {
        Q_UNUSED(replacesId)
        Q_UNUSED(icon)
        Q_UNUSED(timeout)
        if (refuse) {
            sendErrorReply(QDBusError::AccessDenied, QStringLiteral("Benachrichtigungen sind ausgeschaltet"));
            return 0;
        }
        shown.append({application, summary, body, actions, hints});
        return uint(shown.size());
    }
    QStringList GetCapabilities() { return capabilities; }
    QString GetServerInformation(QString &vendor, QString &version, QString &specVersion)
    {
        vendor = QStringLiteral("Tessivo Tests");
        version = QStringLiteral("1");
        specVersion = QStringLiteral("1.2");
        return QStringLiteral("test-notification-server");
    }
    void CloseNotification(uint) { }

private:
    void send(const QString &signal, const QVariantList &arguments)
    {
        QDBusMessage message
            = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/Notifications"),
                                         QStringLiteral("org.freedesktop.Notifications"), signal);
        message.setArguments(arguments);
        if (m_connection)
            m_connection->send(message);
    }

    std::unique_ptr<QDBusConnection> m_connection;
};
