#pragma once

#include <QObject>
#include <QTimer>
#include <QtQmlIntegration>
#include <functional>

// The one minute beat of the shell: relative times ("Vor 4 Min.") and
// expiries are derived from now, which moves without any Workspace change,
// so the pages that show them rebuild on each beat.
class ShellClock : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Die Uhr wird vom Controller bereitgestellt.")

public:
    static constexpr int IntervalMs = 60000;

    explicit ShellClock(QObject *parent = nullptr);

    qint64 now() const { return m_source(); }
    // Tests put a clock of their own in place and beat by hand.
    void setSource(std::function<qint64()> source) { m_source = std::move(source); }
    void tick() { emit ticked(); }

Q_SIGNALS:
    void ticked();

private:
    std::function<qint64()> m_source;
    QTimer m_timer;
};
