#include "app/core/ShellClock.h"

#include <QDateTime>

ShellClock::ShellClock(QObject *parent)
    : QObject(parent), m_source([] { return QDateTime::currentMSecsSinceEpoch(); })
{
    m_timer.setInterval(IntervalMs);
    // Coarse: a minute's beat needs no precise wake-ups.
    m_timer.setTimerType(Qt::VeryCoarseTimer);
    connect(&m_timer, &QTimer::timeout, this, &ShellClock::tick);
    m_timer.start();
}
