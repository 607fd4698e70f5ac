#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQuickWindow>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

// Timing a change to the window's next frame, and printing the figures as
// shares of a 60 Hz frame.
namespace FrameTiming {

constexpr double FrameMs = 1000.0 / 60.0;

inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

// Milliseconds from `change` to the window's next swapped frame.
inline double toNextFrame(QQuickWindow *window, const std::function<void()> &change)
{
    bool swapped = false;
    const auto connection
        = QObject::connect(window, &QQuickWindow::frameSwapped, [&swapped] { swapped = true; });
    QElapsedTimer clock;
    clock.start();
    change();
    while (!swapped && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    QObject::disconnect(connection);
    return ms;
}

// One line: median, min and max, the median as a share of a frame, and `more`.
inline void report(const char *what, const std::vector<double> &ms, const char *more = "")
{
    const double m = median(ms);
    std::printf("%-44s median %7.2f ms  min %7.2f  max %7.2f  = %.2f of a 60 Hz frame%s\n", what, m,
                *std::min_element(ms.begin(), ms.end()), *std::max_element(ms.begin(), ms.end()), m / FrameMs,
                more);
}

} // namespace FrameTiming
