#pragma once

#include <QCoroTask>
#include <optional>
#include <utility>

// Runs a task to its end on a local event loop and gives its value (tests
// only). QCoro::waitFor needs a default-constructible value, which Result is not.
namespace AwaitTaskDetail {
template<typename T>
QCoro::Task<void> storeInto(QCoro::Task<T> task, std::optional<T> *out)
{
    out->emplace(co_await task);
}
} // namespace AwaitTaskDetail

template<typename T>
T awaitTask(QCoro::Task<T> &&task)
{
    std::optional<T> out;
    QCoro::waitFor(AwaitTaskDetail::storeInto(std::move(task), &out));
    return std::move(*out);
}

template<typename T>
T awaitTask(QCoro::Task<T> &task)
{
    return awaitTask(std::move(task));
}
