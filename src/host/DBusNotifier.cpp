#include "host/DBusNotifier.h"

#include <QCoroDBus>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QVariantMap>

namespace {

const QString Service = QStringLiteral("org.freedesktop.Notifications");
const QString Path = QStringLiteral("/org/freedesktop/Notifications");
const QString Interface = QStringLiteral("org.freedesktop.Notifications");
const QString ApplicationName = QStringLiteral("Tessivo Control");

QDBusMessage call(const QString &method, const QVariantList &arguments = {})
{
    QDBusMessage message = QDBusMessage::createMethodCall(Service, Path, Interface, method);
    message.setArguments(arguments);
    return message;
}

} // namespace

DBusNotifier::DBusNotifier(QDBusConnection bus, QObject *parent) : QObject(parent), m_bus(std::move(bus))
{
    if (!m_bus.isConnected())
        return;
    m_bus.connect(Service, Path, Interface, QStringLiteral("ActionInvoked"), this,
                  SLOT(onActionInvoked(uint, QString)));
    m_bus.connect(Service, Path, Interface, QStringLiteral("NotificationClosed"), this,
                  SLOT(onNotificationClosed(uint, uint)));
}

void DBusNotifier::onActionInvoked(uint id, const QString &actionKey)
{
    // The signal goes to every client of the server: only ours count.
    if (actionKey == QLatin1String("default") && m_shown.contains(id))
        Q_EMIT clicked(id);
}

void DBusNotifier::onNotificationClosed(uint id, uint reason)
{
    // Closed for whatever reason, dismissal included: only the default action
    // asks for the window, a dismissed notification does not.
    Q_UNUSED(reason)
    m_shown.remove(id);
}

QCoro::Task<Result<bool>> DBusNotifier::permissionGranted()
{
    if (!m_bus.isConnected())
        co_return false;
    // Any answer counts; an error (no such service, no reply) means there is
    // nobody to show notifications.
    const QDBusPendingCall probe
        = m_bus.asyncCall(call(QStringLiteral("GetServerInformation")), ProbeTimeoutMs);
    const QDBusMessage reply = co_await probe;
    co_return reply.type() == QDBusMessage::ReplyMessage;
}

QCoro::Task<Result<bool>> DBusNotifier::requestPermission()
{
    // Nobody decides about notifications here: asking again is looking again.
    QCoro::Task<Result<bool>> granted = permissionGranted();
    co_return co_await granted;
}

QCoro::Task<Result<quint32>> DBusNotifier::show(QString title, QString body)
{
    if (!m_bus.isConnected())
        co_return Failure::host(QStringLiteral("Keine Verbindung zum D-Bus-Sitzungsbus."));

    // A server with body markup would read "<", ">" and "&" of a device name
    // as markup; escaped, the body shows exactly the text given.
    const QDBusPendingCall capabilitiesCall = m_bus.asyncCall(call(QStringLiteral("GetCapabilities")));
    const QDBusMessage capabilities = co_await capabilitiesCall;
    if (capabilities.type() == QDBusMessage::ReplyMessage
        && capabilities.arguments().value(0).toStringList().contains(QLatin1String("body-markup")))
        body = body.toHtmlEscaped();

    const QVariantMap hints{{QStringLiteral("desktop-entry"), QStringLiteral(TESSIVO_APP_ID)}};
    const QVariantList arguments{ApplicationName,
                                 QVariant::fromValue(uint(0)), // replaces no earlier notification
                                 QStringLiteral(TESSIVO_APP_ID), // icon name
                                 title, body,
                                 // A click on the notification itself: the window on the alerts page.
                                 QStringList{QStringLiteral("default"), QStringLiteral("Öffnen")}, hints,
                                 QVariant::fromValue(int(-1))}; // the server's own display time
    const QDBusPendingCall notify = m_bus.asyncCall(call(QStringLiteral("Notify"), arguments));
    const QDBusMessage reply = co_await notify;
    if (reply.type() != QDBusMessage::ReplyMessage)
        co_return Failure::host(
            QStringLiteral("Die Desktop-Benachrichtigung konnte nicht angezeigt werden: %1")
                .arg(reply.errorMessage()));
    const quint32 id = reply.arguments().value(0).toUInt();
    m_shown.insert(id);
    co_return id;
}
