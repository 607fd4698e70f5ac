/*
 * Limits how many requests per server run at once by letting coroutines wait for a slot. Awaiting
 * acquire() first tries to take a slot; failing that, the coroutine's handle joins the server's
 * queue. Either way await_resume() yields a Held, whose release frees the slot or wakes the
 * longest waiter. Counts and queues have no lock, so calls belong on one thread.
 */
#include "host/RequestSlots.h"

#include <QCoreApplication>
#include <QMetaObject>

// A limit below 1 becomes 1: with 0, no request could start, and no release would ever wake the
// queue.
RequestSlots::RequestSlots(int perServer) : m_perServer(std::max(1, perServer)) { }

RequestSlots::Held::Held(std::shared_ptr<RequestSlots> owner, QString server)
    : m_slots(std::move(owner)), m_server(std::move(server))
{
}

RequestSlots::Held::Held(Held &&other) noexcept
    : m_slots(std::move(other.m_slots)), m_server(std::move(other.m_server))
{
}

RequestSlots::Held &RequestSlots::Held::operator=(Held &&other) noexcept
{
    if (this != &other) {
        release();
        m_slots = std::move(other.m_slots);
        m_server = std::move(other.m_server);
    }
    return *this;
}

RequestSlots::Held::~Held() { release(); }

void RequestSlots::Held::release()
{
    // Emptying m_slots first makes a second release do nothing; the local pointer keeps the owner
    // alive until its release() returns.
    if (const std::shared_ptr<RequestSlots> owner = std::exchange(m_slots, nullptr))
        owner->release(m_server);
}

RequestSlots::Awaiter::Awaiter(std::shared_ptr<RequestSlots> owner, QString server)
    : m_slots(std::move(owner)), m_server(std::move(server))
{
}

bool RequestSlots::Awaiter::await_ready() { return m_slots->tryTake(m_server); }

void RequestSlots::Awaiter::await_suspend(std::coroutine_handle<> waiter)
{
    m_slots->enqueue(m_server, waiter);
}

// Counts nothing itself: either tryTake() has counted the slot, or release() left the ended
// request's count standing for this waiter.
RequestSlots::Held RequestSlots::Awaiter::await_resume() { return Held(m_slots, m_server); }

RequestSlots::Awaiter RequestSlots::acquire(const QString &server)
{
    return Awaiter(shared_from_this(), server);
}

// value() yields an empty Line for an unknown server, so asking reads 0 and adds no entry.
int RequestSlots::inFlight(const QString &server) const { return m_lines.value(server).inFlight; }

int RequestSlots::waiting(const QString &server) const { return int(m_lines.value(server).waiting.size()); }

bool RequestSlots::tryTake(const QString &server)
{
    Line &line = m_lines[server];
    // Someone already waiting goes first.
    if (line.inFlight >= m_perServer || !line.waiting.empty())
        return false;
    ++line.inFlight;
    return true;
}

void RequestSlots::enqueue(const QString &server, std::coroutine_handle<> waiter)
{
    m_lines[server].waiting.push_back(waiter);
}

void RequestSlots::release(const QString &server)
{
    const auto found = m_lines.find(server);
    if (found == m_lines.end())
        return;
    Line &line = found.value();
    if (line.waiting.empty()) {
        // With two slots held, the first release leaves 1 and the second reaches 0, which drops
        // the entry, so idle servers do not pile up.
        if (--line.inFlight <= 0)
            m_lines.erase(found);
        return;
    }
    // The slot passes straight to the longest waiter. It resumes from the
    // event loop, not inside the request that is ending here, so a queue of
    // hundreds never nests.
    const std::coroutine_handle<> next = line.waiting.front();
    // inFlight stays unchanged, so no newcomer can take the slot before the waiter resumes.
    line.waiting.pop_front();
    if (QCoreApplication *app = QCoreApplication::instance())
        QMetaObject::invokeMethod(
            app, [next] { next.resume(); }, Qt::QueuedConnection);
    else
        next.resume();
}
