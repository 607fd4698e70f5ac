/*
 * Picks a route for each notification by probing over D-Bus, then passes text one way and clicks
 * back the other. Both the permission check and show() ask the service first and turn to the tray
 * only when it does not answer, so they follow the same order. The only state kept between calls
 * is the last balloon's number, which show() advances and a tray click reports.
 */
#include "host/DesktopNotifier.h"

#include "host/DBusNotifier.h"
#include "host/TrayPresence.h"

#include <QCoroDBus>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusVariant>

DesktopNotifier::DesktopNotifier(DBusNotifier &service, TrayPresence &tray, QDBusConnection bus,
                                 QObject *parent)
    : QObject(parent), m_service(service), m_tray(tray), m_bus(std::move(bus))
{
    connect(&m_service, &DBusNotifier::clicked, this, &DesktopNotifier::clicked);
    // A new balloon replaces the one before: a click is on the last one.
    connect(&m_tray, &TrayPresence::messageClicked, this, [this] { emit clicked(m_balloon); });
}

QCoro::Task<bool> DesktopNotifier::trayShowsMessages()
{
    if (!m_tray.available())
        co_return false;
    if (!m_bus.isConnected())
        co_return true; // no session bus: the tray is the platform's own (Windows, XEmbed)
    QDBusMessage query = QDBusMessage::createMethodCall(
        QStringLiteral("org.kde.StatusNotifierWatcher"), QStringLiteral("/StatusNotifierWatcher"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    query.setArguments(
        {QStringLiteral("org.kde.StatusNotifierWatcher"), QStringLiteral("IsStatusNotifierHostRegistered")});
    // A watcher that stays silent ends in an error reply after 5000 ms, which then counts like a
    // missing one.
    const QDBusPendingCall call = m_bus.asyncCall(query, DBusNotifier::ProbeTimeoutMs);
    const QDBusMessage reply = co_await call;
    // Properties.Get wraps the value in a variant, hence the unwrapping. An error reply leaves
    // this false, so the balloon is used.
    const bool statusNotifierTray = reply.type() == QDBusMessage::ReplyMessage
        && reply.arguments().value(0).value<QDBusVariant>().variant().toBool();
    co_return !statusNotifierTray;
}

QCoro::Task<Result<bool>> DesktopNotifier::permissionGranted()
{
    QCoro::Task<Result<bool>> serviceAnswers = m_service.permissionGranted();
    const Result<bool> service = co_await serviceAnswers;
    if (service.ok() && service.value())
        co_return true;
    QCoro::Task<bool> tray = trayShowsMessages();
    co_return co_await tray;
}

QCoro::Task<Result<bool>> DesktopNotifier::requestPermission()
{
    // Nobody to ask on either path: asking again is looking again.
    QCoro::Task<Result<bool>> granted = permissionGranted();
    co_return co_await granted;
}

QCoro::Task<Result<quint32>> DesktopNotifier::show(QString title, QString body)
{
    QCoro::Task<Result<bool>> serviceAnswers = m_service.permissionGranted();
    const Result<bool> service = co_await serviceAnswers;
    if (service.ok() && service.value()) {
        // A failure from here on goes to the caller; the balloon is not tried in its place.
        QCoro::Task<Result<quint32>> shown = m_service.show(std::move(title), std::move(body));
        co_return co_await shown;
    }
    QCoro::Task<bool> tray = trayShowsMessages();
    if (co_await tray && m_tray.showMessage(title, body)) {
        // Advances only once the tray took the message: 0 becomes 0x80000000, the next balloon
        // 0x80000001.
        m_balloon = m_balloon == 0 ? FirstBalloon : m_balloon + 1;
        co_return m_balloon;
    }
    co_return Failure::host(QStringLiteral(
        "Weder ein Benachrichtigungsdienst noch ein Infobereich kann die Benachrichtigung anzeigen."));
}
