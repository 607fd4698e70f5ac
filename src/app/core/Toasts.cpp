/*
 * Holds a confirmation and a failure text, each with its own single-shot timer, so that one can be
 * replaced or closed without touching the other.
 */
#include "app/core/Toasts.h"

#include "app/core/ErrorText.h"

Toasts::Toasts(QObject *parent) : QObject(parent)
{
    m_messageTimer.setSingleShot(true);
    m_errorTimer.setSingleShot(true);
    connect(&m_messageTimer, &QTimer::timeout, this, &Toasts::close);
    connect(&m_errorTimer, &QTimer::timeout, this, &Toasts::closeError);
}

void Toasts::show(const QString &text)
{
    m_message = text;
    emit messageChanged();
    // Starting a running timer restarts it: with 2600 ms, a second message after 2000 ms stands
    // until 4600 ms.
    m_messageTimer.start(m_durationMs);
}

void Toasts::showError(const Failure &failure)
{
    m_error = errorText(failure, QString::fromUtf8(ActionFailedText));
    emit errorChanged();
    m_errorTimer.start(m_durationMs);
}

void Toasts::close()
{
    // Closing by hand leaves the timer running; its later timeout ends here without a needless
    // signal.
    if (m_message.isEmpty())
        return;
    m_message.clear();
    emit messageChanged();
}

void Toasts::closeError()
{
    if (m_error.isEmpty())
        return;
    m_error.clear();
    emit errorChanged();
}
