#include "host/BackgroundWindow.h"

#include "app/core/LiveUpdates.h"
#include "app/core/RootController.h"
#include "app/core/Session.h"
#include "app/core/WorkspaceStore.h"
#include "host/TrayPresence.h"
#include "host/WindowPlacement.h"
#include "service/LocalSettings.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QQuickWindow>

BackgroundWindow::BackgroundWindow(QQuickWindow &window, RootController &controller, TrayPresence &tray,
                                   const LocalSettings &settings)
    : QObject(&window), m_window(&window), m_controller(&controller), m_tray(tray), m_settings(settings)
{
    window.installEventFilter(this);
    connect(&tray, &TrayPresence::openRequested, this, &BackgroundWindow::open);
    connect(&tray, &TrayPresence::quitRequested, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    connect(controller.workspace(), &WorkspaceStore::workspaceChanged, this,
            &BackgroundWindow::updateToolTip);
    updateToolTip();
    // Shown again by any path (the tray, a notification, a second start):
    // closing it quits again unless it hides once more.
    connect(&window, &QWindow::visibleChanged, this, [](bool visible) {
        if (visible)
            QGuiApplication::setQuitOnLastWindowClosed(true);
    });
}

BackgroundWindow::~BackgroundWindow()
{
    // Nothing hides the window any more: a closed tray-less window quits again.
    QGuiApplication::setQuitOnLastWindowClosed(true);
    m_tray.setOpenAlertCount(-1);
}

bool BackgroundWindow::hidesOnClose() const
{
    if (!m_controller)
        return false;
    const Session *session = m_controller->session();
    return session->isSignedIn() && !session->isDemo() && m_tray.available() && m_settings.runsInBackground();
}

bool BackgroundWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window.data() || event->type() != QEvent::Close || !hidesOnClose())
        return QObject::eventFilter(watched, event);
    event->ignore();
    // While hidden no window is left: a balloon or the tray menu closing must
    // not count as the last window closed.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    m_window->hide();
    return true;
}

void BackgroundWindow::open()
{
    if (!m_window)
        return;
    WindowPlacement::bringToFront(m_window);
}

void BackgroundWindow::openNotified(quint32 notification)
{
    if (m_controller)
        m_controller->live()->openNotified(notification);
    open();
}

void BackgroundWindow::updateToolTip()
{
    const WorkspaceStore *store = m_controller ? m_controller->workspace() : nullptr;
    m_tray.setOpenAlertCount(store && store->hasWorkspace() ? store->openAlertCount() : -1);
}
