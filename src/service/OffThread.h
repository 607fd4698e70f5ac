#pragma once

#include <QCoroFuture>
#include <QCoroTask>
#include <QFuture>
#include <QPromise>
#include <QThreadPool>
#include <memory>
#include <optional>
#include <type_traits>

// The threads that run such steps: two at most. Two decode faster than the
// network delivers, and each thread's heap keeps some memory of its own
// after a load, so more would only cost.
QThreadPool &offThreadPool();

// Runs a pure step (decoding an answer's text, say) on `offThreadPool` and
// resumes the caller on its own thread with the result. While large answers
// are decoded there, the caller's thread goes on receiving the next ones.
// `work` must touch nothing that another thread may change meanwhile.
template<typename F>
QCoro::Task<std::invoke_result_t<F &>> offThread(F work)
{
    using R = std::invoke_result_t<F &>;
    auto promise = std::make_shared<QPromise<std::shared_ptr<R>>>();
    QFuture<std::shared_ptr<R>> future = promise->future();
    promise->start();
    auto job = std::make_shared<std::optional<F>>(std::move(work));
    offThreadPool().start([promise, job] {
        auto result = std::make_shared<R>((**job)());
        // What the step held (an answer's text, say) is freed before the
        // caller goes on, so that it is gone once the caller has its result.
        job->reset();
        promise->addResult(std::move(result));
        promise->finish();
    });
    const std::shared_ptr<R> result = co_await future;
    co_return std::move(*result);
}
