#pragma once

#include <QCoroTask>
#include <QObject>
#include <QRunnable>
#include <QThreadPool>
#include <coroutine>
#include <optional>
#include <type_traits>

// The threads that run such steps: two at most. Two decode faster than the
// network delivers, and each thread's heap keeps some memory of its own
// after a load, so more would only cost.
QThreadPool &offThreadPool();

namespace OffThreadDetail {

// One step on the pool, awaited by the caller. Whatever the caller's thread
// made for it (the step, the text it reads) is freed on that thread again:
// a small block of the caller's heap freed on a pool thread stays in that
// thread's cache and is handed to the next list decoded there, which then
// keeps a page of the caller's heap in use for as long as it lives.
template<typename F>
class Step final : public QRunnable
{
public:
    using R = std::invoke_result_t<F &>;

    explicit Step(F work) : m_work(std::move(work)) { setAutoDelete(false); }

    // What the caller awaits: the step stays where it is, in the caller's frame.
    struct Awaiter {
        Step &step;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> waiting)
        {
            step.m_waiting = waiting;
            offThreadPool().start(&step);
        }
        R await_resume() { return std::move(*step.m_result); }
    };
    Awaiter operator co_await() { return {*this}; }

    void run() override
    {
        m_result.emplace((*m_work)());
        QMetaObject::invokeMethod(
            &m_home,
            [this] {
                // What the step held (an answer's text, say) is gone once
                // the caller has its result.
                m_work.reset();
                m_waiting.resume();
            },
            Qt::QueuedConnection);
    }

private:
    std::optional<F> m_work;
    std::optional<R> m_result;
    std::coroutine_handle<> m_waiting;
    // Made on the caller's thread: the step resumes there.
    QObject m_home;
};

} // namespace OffThreadDetail

// Runs a pure step (decoding an answer's text, say) on `offThreadPool` and
// resumes the caller on its own thread with the result. While large answers
// are decoded there, the caller's thread goes on receiving the next ones.
// `work` must touch nothing that another thread may change meanwhile.
template<typename F>
QCoro::Task<std::invoke_result_t<F &>> offThread(F work)
{
    OffThreadDetail::Step<F> step(std::move(work));
    co_return co_await step;
}
