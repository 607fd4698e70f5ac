// bench-links: tessivo_host tessivo_views
// One remote action for all of 2000 ticked devices against the reference
// service over the real transport, with the devices page in a real window:
// the longest the main thread was held (the longest gap between turns of a
// 1 ms timer, which is the longest a frame could wait) while "Alle
// auswählen" ticks the list and while the 2000 requests run, and the frame
// intervals of the window meanwhile. Target: every gap under one 60 Hz
// frame (16.7 ms).
#include "LiveController.h"
#include "ReferenceService.h"
#include "ViewHarness.h"
#include "app/core/Navigation.h"
#include "app/pages/devices/DeviceBulkRequest.h"
#include "host/HostApplication.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "ViewPlugins.h"

namespace {

constexpr int DeviceCount = 2000;
constexpr double FrameMs = 1000.0 / 60.0;

// Gaps between turns of a 1 ms timer while `busy` holds.
struct Stalls {
    std::vector<double> gaps;
    void watch(const std::function<bool()> &busy)
    {
        QElapsedTimer clock;
        clock.start();
        qint64 last = clock.nsecsElapsed();
        QTimer tick;
        tick.setInterval(1);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            const qint64 now = clock.nsecsElapsed();
            gaps.push_back(double(now - last) / 1e6);
            last = now;
        });
        tick.start();
        while (busy() && clock.elapsed() < 600000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
};

void report(const char *what, std::vector<double> ms)
{
    if (ms.empty()) {
        std::printf("%-40s no samples\n", what);
        return;
    }
    std::sort(ms.begin(), ms.end());
    const double worst = ms.back();
    std::printf("%-40s %6zu samples  median %6.2f ms  p99 %6.2f  max %7.2f  = %.2f of a 60 Hz frame\n", what,
                ms.size(), ms.at(ms.size() / 2), ms.at(ms.size() * 99 / 100), worst, worst / FrameMs);
}

} // namespace

int main(int argc, char **argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0); // progress shows while it runs
    HostApplication::setIdentity();
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    HostApplication::applyLook();

    ReferenceService service({QStringLiteral("--quiet"), QStringLiteral("--devices"),
                              QString::number(DeviceCount), QStringLiteral("--points"),
                              QStringLiteral("10")});
    if (!service.isReady()) {
        std::fprintf(stderr, "reference service: %s\n", qPrintable(service.errorString()));
        return 1;
    }
    LiveController console(service.baseUrl());
    if (!console.signIn(ReferenceAccounts::ownerEmail, ReferenceAccounts::ownerPassword).ok()) {
        std::fprintf(stderr, "sign-in failed\n");
        return 1;
    }
    ViewHarness view;
    QQuickWindow *window = view.loadWindow(
        QStringLiteral("Main.qml"), {{QStringLiteral("controller"), QVariant::fromValue(&console.c())}});
    if (!window) {
        std::fprintf(stderr, "window: %s\n", qPrintable(view.errors()));
        return 1;
    }
    console.c().navigation()->navigate(Pages::Page::Devices);
    view.settle();
    QQuickItem *page = view.find(QStringLiteral("devicesPage"));
    auto *bulk = page ? page->property("bulk").value<DeviceBulkRequest *>() : nullptr;
    if (!bulk) {
        std::fprintf(stderr, "no devices page\n");
        return 1;
    }
    std::printf("devices %lld\n", qlonglong(console.ws().devices.size()));

    std::vector<double> frames;
    QElapsedTimer frameClock;
    frameClock.start();
    qint64 lastFrame = -1;
    QObject::connect(window, &QQuickWindow::frameSwapped, [&] {
        const qint64 now = frameClock.nsecsElapsed();
        if (lastFrame >= 0)
            frames.push_back(double(now - lastFrame) / 1e6);
        lastFrame = now;
    });

    Stalls ticking;
    bool ticked = false;
    QTimer::singleShot(20, [&] {
        view.click(view.find(QStringLiteral("devicesSelectAll")));
        ticked = true;
    });
    ticking.watch([&] { return !ticked || bulk->selection()->count() < DeviceCount; });
    std::printf("ticked %d\n", bulk->selection()->count());
    report("main thread, ticking all", ticking.gaps);

    bulk->form()->setReason(QStringLiteral("Diagnose für alle"));
    frames.clear();
    lastFrame = -1;
    Stalls running;
    if (!bulk->submit()) {
        std::fprintf(stderr, "not sent\n");
        return 1;
    }
    running.watch([&] { return bulk->run()->running(); });
    std::printf("%s\n", qPrintable(bulk->run()->summary()));
    report("main thread, requests running", running.gaps);
    report("frame intervals, requests running", frames);
    return 0;
}
