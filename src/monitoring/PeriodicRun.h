#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <memory>

// One run of a periodic poll: its own timer and stopped flag. A poller keeps
// the current run; a poll holds the run it belongs to and changes nothing
// once that run is stopped. The timer holds its run only weakly, so a run
// goes when it is replaced.
struct PeriodicRun {
    struct DeleteLater {
        void operator()(QObject *object) const { object->deleteLater(); }
    };
    // The last owner of a run may let go of it inside the timer's own tick.
    std::unique_ptr<QTimer, DeleteLater> timer{new QTimer};
    bool stopped = false;

    // Starts `run`'s timer: every period, `tick(run)` on `context`'s thread.
    template<typename Run, typename Tick>
    static void start(const std::shared_ptr<Run> &run, std::chrono::milliseconds period, QObject *context,
                      Tick tick)
    {
        run->timer->setInterval(period);
        QObject::connect(run->timer.get(), &QTimer::timeout, context,
                         [weakRun = std::weak_ptr<Run>(run), tick] {
                             if (const std::shared_ptr<Run> current = weakRun.lock())
                                 tick(current);
                         });
        run->timer->start();
    }

    // Ends the run (if any) and lets go of it.
    template<typename Run>
    static void stop(std::shared_ptr<Run> &run)
    {
        if (!run)
            return;
        run->stopped = true;
        run->timer->stop();
        run.reset();
    }
};
