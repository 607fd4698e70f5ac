#pragma once

#include <coroutine>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// A value that arrives later and that any number of coroutines can wait for.
// QCoro tasks hand their result to one awaiter only (it is moved out), so
// where several waiters share one outcome (a shared token refresh, the end of
// a loader stage) they wait on this instead. Waiters are resumed in the order
// they started waiting; each receives a copy of the value.
//
// Hold it by shared_ptr: a waiter keeps it alive until it is resumed.
template<typename T>
class AsyncOutcome : public std::enable_shared_from_this<AsyncOutcome<T>>
{
public:
    bool isSet() const { return m_value.has_value(); }

    // Sets the value once (later calls are ignored) and resumes every waiter.
    void set(T value)
    {
        if (m_value)
            return;
        m_value.emplace(std::move(value));
        const auto waiters = std::exchange(m_waiters, {});
        for (std::coroutine_handle<> waiter : waiters)
            waiter.resume();
    }

    class Awaiter
    {
    public:
        explicit Awaiter(std::shared_ptr<AsyncOutcome> outcome) : m_outcome(std::move(outcome)) { }
        bool await_ready() const noexcept { return m_outcome->isSet(); }
        void await_suspend(std::coroutine_handle<> waiter) { m_outcome->m_waiters.push_back(waiter); }
        T await_resume() const { return *m_outcome->m_value; }

    private:
        std::shared_ptr<AsyncOutcome> m_outcome;
    };

    // co_await outcome->wait() gives the value once it is set.
    Awaiter wait() { return Awaiter(this->shared_from_this()); }

private:
    std::optional<T> m_value;
    std::vector<std::coroutine_handle<>> m_waiters;
};
