// bench-links: tessivo_host tessivo_views bench_support
// The pages with an organisation of N devices (2000 unless given as the
// first argument) loaded from the reference service, on the renderer of the
// machine it runs on (software under Xvfb or offscreen), each time until the
// window's next frame:
//   1. the rebuild after an alert poll changed the Workspace, with the
//      devices page shown and the overview's and alerts' view models
//      listening as well;
//   2. one narrowing key in the device search ("7");
//   3. clearing that search again (Backspace);
//   4. switching from the overview to the devices page;
//   5. one frame of a chart of a 1000-point series after its values changed.
// The floor beside them is a frame after a one-pixel change of the same
// window. The measurements alternate, one of each per run, so that the
// machine's load weighs on all alike. Prints the median of each against one
// 60 Hz frame (16.7 ms) as a ratio; target: each under 1.
#include "AwaitTask.h"
#include "BenchWindow.h"
#include "ControllerFixture.h"
#include "FrameTiming.h"
#include "MemoryCredentialStore.h"
#include "ReferenceService.h"
#include "ViewHarness.h"
#include "app/core/Navigation.h"
#include "app/core/Session.h"
#include "app/core/WorkspaceStore.h"
#include "app/pages/alerts/AlertsViewModel.h"
#include "app/pages/devices/detail/SeriesChart.h"
#include "app/pages/overview/OverviewViewModel.h"
#include "host/HostApplication.h"
#include "host/NetworkHttpTransport.h"
#include "service/ApiClient.h"
#include "service/TokenStore.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QPainter>
#include <QQmlExtensionPlugin>
#include <QQuickWindow>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "ViewPlugins.h"

namespace {

using FrameTiming::report;
using FrameTiming::toNextFrame;

constexpr int Runs = 9;

// The Workspace after a poll that brought one new open alert.
WorkspacePtr withNewAlert(const Workspace &current, int n)
{
    Workspace next = current;
    QJsonObject alert = current.alerts.isEmpty() ? QJsonObject() : current.alerts.first().toObject();
    alert.insert(QStringLiteral("id"), QStringLiteral("bench-alert-%1").arg(n));
    alert.insert(QStringLiteral("status"), QStringLiteral("open"));
    alert.insert(QStringLiteral("severity"), QStringLiteral("critical"));
    next.alerts.prepend(alert);
    return std::make_shared<const Workspace>(std::move(next));
}

} // namespace

int main(int argc, char **argv)
{
    BenchWindow::beforeApplication();
    QGuiApplication app(argc, argv);
    HostApplication::applyLook();

    const int deviceCount = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2000;
    // Few series points: the frames do not read them, and the load stays short.
    ReferenceService service({QStringLiteral("--devices"), QString::number(deviceCount),
                              QStringLiteral("--points"), QStringLiteral("10")});
    if (!service.isReady()) {
        std::fprintf(stderr, "reference service: %s\n", qPrintable(service.errorString()));
        return 1;
    }
    NetworkHttpTransport network;
    MemoryCredentialStore credentials;
    TokenStore tokens(credentials);
    auto client = ApiClient::create(service.baseUrl(), network, tokens).value();
    if (!awaitTask(client->login(ReferenceAccounts::ownerEmail, ReferenceAccounts::ownerPassword)).ok()) {
        std::fprintf(stderr, "sign-in failed\n");
        return 1;
    }
    Result<Workspace> loaded
        = awaitTask(client->loadWorkspace(QString::fromUtf8(ReferenceAccounts::mainOrganizationId)));
    if (!loaded.ok()) {
        std::fprintf(stderr, "load failed: %s\n", qPrintable(loaded.failure().message));
        return 1;
    }

    // The demo shell, showing the loaded organisation instead of its own.
    ControllerFixture fixture(QStringLiteral("/?demo=1"));
    RootController *controller = fixture.controller.get();
    WorkspaceStore *store = controller->workspace();
    store->replace(std::make_shared<const Workspace>(std::move(loaded).value()));

    // Every page's view model listening, as when the pages were visited.
    OverviewViewModel overview;
    overview.setController(controller);
    AlertsViewModel alerts;
    alerts.setController(controller);

    ViewHarness view;
    QQuickWindow *window = BenchWindow::showDevicesPage(view, controller);
    if (!window)
        return 1;

    auto dot = std::make_unique<BenchWindow::FloorDot>(window);

    std::vector<double> floorMs, pollMs, keyMs, clearMs, switchMs;
    for (int run = 0; run < Runs; ++run) {
        QTest::qWait(100);
        floorMs.push_back(toNextFrame(window, [&dot, run] { dot->change(run); }));
        QTest::qWait(100);
        const WorkspacePtr next = withNewAlert(*store->current(), run);
        pollMs.push_back(toNextFrame(window, [store, next, window] {
            store->replace(next);
            window->update(); // a frame even where nothing visible changed
        }));

        QTest::qWait(100);
        QQuickItem *search = view.find(QStringLiteral("deviceSearch"));
        if (!search) {
            std::fprintf(stderr, "no device search on the devices page\n");
            return 1;
        }
        search->forceActiveFocus();
        QTest::qWait(100);
        keyMs.push_back(toNextFrame(window, [window] { QTest::keyClick(window, Qt::Key_7); }));
        QTest::qWait(100);
        clearMs.push_back(toNextFrame(window, [window] { QTest::keyClick(window, Qt::Key_Backspace); }));

        QTest::qWait(100);
        controller->navigation()->navigate(Pages::Page::Overview);
        QTest::qWait(200);
        switchMs.push_back(
            toNextFrame(window, [controller] { controller->navigation()->navigate(Pages::Page::Devices); }));
    }
    std::printf("%d devices, %lld alerts\n", deviceCount, qlonglong(store->current()->alerts.size()));
    report("floor: any frame of this window", floorMs);
    report("rebuild after an alert poll", pollMs);
    report("one narrowing key in the device search", keyMs);
    report("clearing the device search", clearMs);
    report("devices page, switch to first frame", switchMs);
    dot.reset();
    QTest::qWait(100);

    // 5. A 1000-point chart, new values each frame.
    {
        auto *chart = new SeriesChart(window->contentItem());
        chart->setZ(1000);
        chart->setSize(QSizeF(900, 260));
        std::vector<double> ms;
        for (int run = 0; run < Runs; ++run) {
            QList<qreal> values;
            values.reserve(1000);
            for (int i = 0; i < 1000; ++i)
                values.append(50 + 40 * std::sin((i + run * 7) / 30.0));
            ms.push_back(toNextFrame(window, [chart, values] { chart->setValues(values); }));
            QTest::qWait(50);
        }
        report("1000-point chart, one frame", ms);

        // The chart's own share: its paint into an image of its size.
        struct OpenChart : SeriesChart {
            using SeriesChart::paint;
        };
        std::vector<double> paintMs;
        QImage image(chart->size().toSize(), QImage::Format_ARGB32_Premultiplied);
        for (int run = 0; run < Runs; ++run) {
            image.fill(Qt::transparent);
            QPainter painter(&image);
            QElapsedTimer clock;
            clock.start();
            static_cast<OpenChart *>(chart)->paint(&painter);
            paintMs.push_back(double(clock.nsecsElapsed()) / 1e6);
        }
        report("1000-point chart, its paint alone", paintMs);
    }
    return 0;
}
