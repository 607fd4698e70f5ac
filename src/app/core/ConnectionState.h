#pragma once

#include <QObject>
#include <QString>
#include <QtQmlIntegration>
#include <chrono>

// What the sidebar's connection card says: connected while the last poll
// of the service succeeded; otherwise not reachable, and since when. While
// it is not reachable the pollers wait longer after each failure (twice the
// period, up to eight times: 15 s up to 2 min).
class ConnectionState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Der Verbindungszustand wird vom Controller bereitgestellt.")

    Q_PROPERTY(bool reachable READ reachable NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString detail READ detail NOTIFY changed)

public:
    static constexpr int MaxSlowdown = 8;

    explicit ConnectionState(QObject *parent = nullptr);

    // What an outcome changed.
    enum class Change { None, Lost, StillLost, Regained };
    // The outcome of one poll at `nowMs`.
    Change note(bool succeeded, qint64 nowMs);
    // A new session: nothing failed yet.
    void reset();

    bool reachable() const { return m_failures == 0; }
    int failures() const { return m_failures; }
    // The pollers' wait after the failures so far.
    std::chrono::milliseconds interval(std::chrono::milliseconds period) const;
    QString title() const;
    QString detail() const;

Q_SIGNALS:
    void changed();

private:
    int m_failures = 0;
    qint64 m_lostAtMs = 0;
};
