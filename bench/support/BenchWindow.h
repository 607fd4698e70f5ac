#pragma once

#include "ViewHarness.h"
#include "app/core/Navigation.h"
#include "app/core/RootController.h"
#include "host/HostApplication.h"

#include <QColor>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTest>
#include <cstdio>
#include <memory>

// The main window as the page benchmarks measure it.
namespace BenchWindow {

// Before the application exists: the console's identity, and without a
// display the offscreen platform (the software renderer).
inline void beforeApplication()
{
    HostApplication::setIdentity();
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// The main window over `controller`, shown and on the devices page; null
// (and the reason on stderr) when it did not show.
inline QQuickWindow *showDevicesPage(ViewHarness &view, RootController *controller)
{
    QQuickWindow *window = view.loadWindow(QStringLiteral("Main.qml"),
                                           {{QStringLiteral("controller"), QVariant::fromValue(controller)}});
    if (!window) {
        std::fprintf(stderr, "%s\n", qPrintable(view.errors()));
        return nullptr;
    }
    window->show();
    if (!QTest::qWaitForWindowExposed(window)) {
        std::fprintf(stderr, "the window did not show\n");
        return nullptr;
    }
    controller->navigation()->navigate(Pages::Page::Devices);
    QTest::qWait(500);
    return window;
}

// A one-pixel item over the window's content: a frame after its colour
// changes is the floor, what any change costs on this renderer before the
// pages add their own work.
struct FloorDot {
    std::unique_ptr<QQuickItem> item;

    explicit FloorDot(QQuickWindow *window)
    {
        QQmlComponent component(qmlEngine(window));
        component.setData("import QtQuick\nRectangle { width: 1; height: 1; z: 1000 }", QUrl());
        item.reset(qobject_cast<QQuickItem *>(component.create()));
        item->setParentItem(window->contentItem());
    }
    // The change of run `run`: another colour than the run before.
    void change(int run) { item->setProperty("color", run % 2 ? QColor(Qt::red) : QColor(Qt::blue)); }
};

} // namespace BenchWindow
