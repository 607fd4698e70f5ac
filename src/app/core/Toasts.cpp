/*
 * Sets or clears a text, then signals the change, with a timer per shown message leading back to
 * the closing methods.
 */
#include "app/core/Toasts.h"

#include "app/core/ErrorText.h"

#include <QTimer>

Toasts::Toasts(QObject *parent) : QObject(parent) {}

void Toasts::show(const QString &text)
{
    m_message = text;
    emit messageChanged();
    QTimer::singleShot(m_durationMs, this, &Toasts::close);
}

void Toasts::showError(const Failure &failure)
{
    m_error = errorText(failure, QString::fromUtf8(ActionFailedText));
    emit errorChanged();
    QTimer::singleShot(m_durationMs, this, &Toasts::closeError);
}

void Toasts::close()
{
    // With 2600 ms, messages shown at 0 and 2000 both end at 2600; the timer at 4600 stops here.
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
