#pragma once

#include "service/Failure.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <QtQmlIntegration>

// The shell's two toasts: the green confirmation of an action and the red
// failure of a row or dialog action. Each shown message stands for the full
// duration: a new message starts its toast's time afresh.
class Toasts : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Die Meldungen werden vom Controller bereitgestellt.")

    // Confirmation message, "" when none.
    Q_PROPERTY(QString message READ message NOTIFY messageChanged)
    // Failure message, "" when none.
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)

public:
    static constexpr int DefaultDurationMs = 2600;

    explicit Toasts(QObject *parent = nullptr);

    QString message() const { return m_message; }
    QString error() const { return m_error; }

    void show(const QString &text);
    // The failure's own text, else "Die Aktion ist fehlgeschlagen.".
    void showError(const Failure &failure);
    Q_INVOKABLE void close();
    Q_INVOKABLE void closeError();

    // Lifetime of each message (tests shorten it).
    void setDuration(int ms) { m_durationMs = ms; }
    int duration() const { return m_durationMs; }

Q_SIGNALS:
    void messageChanged();
    void errorChanged();

private:
    QString m_message;
    QString m_error;
    QTimer m_messageTimer;
    QTimer m_errorTimer;
    int m_durationMs = DefaultDurationMs;
};
