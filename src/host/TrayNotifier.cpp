/*
 * Shows notifications as tray balloons and numbers them from 1, so that a click is reported with
 * the number of the latest one.
 */
#include "host/TrayNotifier.h"

#include "host/TrayPresence.h"

TrayNotifier::TrayNotifier(TrayPresence &tray, QObject *parent) : QObject(parent), m_tray(tray)
{
    connect(&m_tray, &TrayPresence::messageClicked, this, [this] { emit clicked(m_shown); });
}

QCoro::Task<Result<bool>> TrayNotifier::permissionGranted() { co_return m_tray.available(); }

QCoro::Task<Result<bool>> TrayNotifier::requestPermission()
{
    // Nobody to ask: asking again is looking again.
    co_return m_tray.available();
}

QCoro::Task<Result<quint32>> TrayNotifier::show(QString title, QString body)
{
    // Counts only after the tray took the message, so a failure leaves the earlier number
    // standing.
    if (m_tray.showMessage(title, body))
        co_return ++m_shown;
    co_return Failure::host(QStringLiteral("Kein Infobereich kann die Benachrichtigung anzeigen."));
}
