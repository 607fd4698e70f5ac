/*
 * Reduces the poll outcomes to a count of consecutive failures, from which reachability, the
 * card's texts and the pollers' wait all follow.
 */
#include "app/core/ConnectionState.h"

#include "monitoring/Formatters.h"
#include "service/Records.h"

#include <algorithm>

ConnectionState::ConnectionState(QObject *parent) : QObject(parent) { }

ConnectionState::Change ConnectionState::note(bool succeeded, qint64 nowMs)
{
    if (succeeded) {
        if (m_failures == 0)
            return Change::None;
        m_failures = 0;
        emit changed();
        return Change::Regained;
    }
    // The old count is tested, so the first failure of an outage alone sets the time of loss;
    // later ones just raise the count.
    if (m_failures++ == 0) {
        m_lostAtMs = nowMs;
        emit changed();
        return Change::Lost;
    }
    return Change::StillLost;
}

void ConnectionState::reset()
{
    if (m_failures == 0)
        return;
    m_failures = 0;
    emit changed();
}

// The exponent is capped before the shift, so a long outage cannot overflow it: 40 failures at 15
// s still give 2 min.
std::chrono::milliseconds ConnectionState::interval(std::chrono::milliseconds period) const
{
    // 1, 2, 4, 8 times the period after 0, 1, 2, 3 or more failures.
    const int slowdown = std::min(1 << std::min(m_failures, 3), MaxSlowdown);
    return period * slowdown;
}

QString ConnectionState::title() const
{
    return reachable() ? tr("Tessivo verbunden") : tr("Server nicht erreichbar");
}

QString ConnectionState::detail() const
{
    if (reachable())
        return tr("Arbeitsbereich erfolgreich geladen");
    return tr("Keine Antwort seit %1").arg(Formatters::formatDayTime(Records::writeTimestampMs(m_lostAtMs)));
}
