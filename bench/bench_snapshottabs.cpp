// bench-links: tessivo_host tessivo_views bench_support
// The device detail's snapshot tabs with long lists: the demo's first device
// given N processes and N services (300 unless given as the first argument),
// in the main window on the renderer of the machine it runs on (software
// under Xvfb or offscreen), each time until the window's next frame:
//   1. opening the processes tab from the overview tab;
//   2. one narrowing key in the processes table's filter ("7") and
//      clearing it again (Backspace);
//   3. switching from the processes tab to the services tab.
// Beside them the floor, a frame after a one-pixel change of the same
// window, and the QObjects each step created. The measurements alternate, one
// of each per run, so that the machine's load weighs on all alike. Prints the
// median of each against one 60 Hz frame (16.7 ms) as a ratio.
#include "BenchWindow.h"
#include "ControllerFixture.h"
#include "FrameTiming.h"
#include "ViewHarness.h"
#include "app/core/Navigation.h"
#include "app/core/WorkspaceStore.h"
#include "app/pages/devices/DevicesViewModel.h"
#include "host/HostApplication.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QQuickWindow>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "ViewPlugins.h"

// Qt's hook table for tools that follow object creation (as debuggers do);
// slot 3 is called for every QObject constructed.
extern Q_CORE_EXPORT quintptr qtHookData[];

namespace {

constexpr int Runs = 15;
constexpr int AddQObjectHook = 3;

std::atomic<long> createdObjects{0};
void countObject(QObject *) { ++createdObjects; }

void report(const char *what, const std::vector<double> &ms, long objects = -1)
{
    const QByteArray more
        = objects < 0 ? QByteArray() : QByteArray("  ") + QByteArray::number(objects) + " objects";
    FrameTiming::report(what, ms, more.constData());
}

// The snapshot's rows repeated to `count`, each with its own name and number.
QJsonArray longList(const QJsonArray &items, int count)
{
    QJsonArray list;
    for (int i = 0; i < count && !items.isEmpty(); ++i) {
        QJsonObject row = items.at(i % items.size()).toObject();
        row.insert(QStringLiteral("name"),
                   row.value(QStringLiteral("name")).toString() + QStringLiteral(" %1").arg(i));
        if (row.contains(QStringLiteral("pid")))
            row.insert(QStringLiteral("pid"), 1000 + i);
        list.append(row);
    }
    return list;
}

// The Workspace with the device's process and service snapshots `count` rows long.
WorkspacePtr withLongLists(const Workspace &current, const QString &deviceId, int count)
{
    Workspace next = current;
    QJsonArray snapshots = next.snapshots.value(deviceId);
    for (qsizetype i = 0; i < snapshots.size(); ++i) {
        QJsonObject snapshot = snapshots.at(i).toObject();
        const QString category = snapshot.value(QStringLiteral("category")).toString();
        if (category != QLatin1String("process") && category != QLatin1String("service"))
            continue;
        QJsonObject data = snapshot.value(QStringLiteral("data")).toObject();
        data.insert(QStringLiteral("items"), longList(data.value(QStringLiteral("items")).toArray(), count));
        snapshot.insert(QStringLiteral("data"), data);
        snapshots.replace(i, snapshot);
    }
    next.snapshots.insert(deviceId, snapshots);
    return std::make_shared<const Workspace>(std::move(next));
}

// Milliseconds from `change` to the window's next frame; `objects` gets
// the QObjects created meanwhile.
double toNextFrame(QQuickWindow *window, const std::function<void()> &change, long *objects = nullptr)
{
    const long before = createdObjects;
    const double ms = FrameTiming::toNextFrame(window, change);
    if (objects)
        *objects = createdObjects - before;
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    BenchWindow::beforeApplication();
    QGuiApplication app(argc, argv);
    HostApplication::applyLook();
    const int rowCount = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;

    ControllerFixture fixture(QStringLiteral("/?demo=1"));
    RootController *controller = fixture.controller.get();
    WorkspaceStore *store = controller->workspace();
    const QString deviceId = controller->navigation()->effectiveDeviceId();
    store->replace(withLongLists(*store->current(), deviceId, rowCount));

    ViewHarness view;
    QQuickWindow *window = BenchWindow::showDevicesPage(view, controller);
    if (!window)
        return 1;
    QQuickItem *detail = view.find(QStringLiteral("deviceDetail"));
    if (!detail) {
        std::fprintf(stderr, "no device detail on the devices page\n");
        return 1;
    }

    auto dot = std::make_unique<BenchWindow::FloorDot>(window);

    qtHookData[AddQObjectHook] = reinterpret_cast<quintptr>(&countObject);
    using Tab = DevicesViewModel::Tab;
    std::vector<double> floorMs, openMs, switchMs, keyMs, clearMs;
    long openObjects = 0, switchObjects = 0, keyObjects = 0;
    int shownRows = -1;
    for (int run = 0; run < Runs; ++run) {
        detail->setProperty("tab", int(Tab::Overview));
        QTest::qWait(200);
        floorMs.push_back(toNextFrame(window, [&dot, run] { dot->change(run); }));
        QTest::qWait(100);
        openMs.push_back(toNextFrame(
            window, [detail] { detail->setProperty("tab", int(Tab::Processes)); }, &openObjects));
        QTest::qWait(200);
        if (QQuickItem *rows = view.find(QStringLiteral("snapshotRows")))
            shownRows = rows->property("count").toInt();
        QQuickItem *filter = view.find(QStringLiteral("snapshotFilter"));
        if (!filter) {
            std::fprintf(stderr, "no filter field on the processes tab\n");
            return 1;
        }
        filter->forceActiveFocus();
        QTest::qWait(100);
        keyMs.push_back(toNextFrame(
            window, [window] { QTest::keyClick(window, Qt::Key_7); }, &keyObjects));
        QTest::qWait(100);
        clearMs.push_back(toNextFrame(window, [window] { QTest::keyClick(window, Qt::Key_Backspace); }));
        QTest::qWait(100);
        switchMs.push_back(toNextFrame(
            window, [detail] { detail->setProperty("tab", int(Tab::Services)); }, &switchObjects));
        QTest::qWait(100);
    }
    qtHookData[AddQObjectHook] = 0;
    // For comparing the look of two builds: both tabs as the window shows them.
    if (const QString dir = qEnvironmentVariable("BENCH_GRAB_DIR"); !dir.isEmpty()) {
        for (const auto &[tab, name] :
             {std::pair{Tab::Processes, "processes"}, {Tab::Services, "services"}}) {
            detail->setProperty("tab", int(tab));
            QTest::qWait(300);
            window->grabWindow().save(dir + QStringLiteral("/snapshot-%1.png").arg(QLatin1String(name)));
        }
    }
    std::printf("%d processes and services, %d rows in the processes table\n", rowCount, shownRows);
    report("floor: any frame of this window", floorMs);
    report("processes tab, open to first frame", openMs, openObjects);
    report("processes to services, first frame", switchMs, switchObjects);
    report("one narrowing key in the table filter", keyMs, keyObjects);
    report("clearing the table filter", clearMs);
    return 0;
}
