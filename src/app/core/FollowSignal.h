#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

// Points `held` at `next` (a part of the controller that a page follows) and
// has `changed` called on each `signal` of it while `receiver` lives; the
// part held before is followed no longer.
template<typename T, typename Signal>
void followSignal(QPointer<T> &held, T *next, Signal signal, QObject *receiver,
                  const std::function<void()> &changed)
{
    if (held)
        QObject::disconnect(held.data(), signal, receiver, nullptr);
    held = next;
    if (held)
        QObject::connect(held.data(), signal, receiver, changed);
}
