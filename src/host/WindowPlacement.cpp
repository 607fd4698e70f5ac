#include "host/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace {

// Saving waits until a drag or resize has come to rest.
constexpr int SaveDelayMs = 400;

QRect fittedInto(QRect rect, const QRect &area)
{
    rect.setSize(rect.size().boundedTo(area.size()));
    rect.moveLeft(std::clamp(rect.left(), area.left(), area.right() - rect.width() + 1));
    rect.moveTop(std::clamp(rect.top(), area.top(), area.bottom() - rect.height() + 1));
    return rect;
}

QRect centredIn(QSize size, const QRect &area)
{
    QRect rect(QPoint(), size.boundedTo(area.size()));
    rect.moveCenter(area.center());
    return fittedInto(rect, area);
}

} // namespace

WindowPlacement::Placement WindowPlacement::choose(const QList<QRect> &areas, QSize preferred, QSize minimum,
                                                   const std::optional<WindowFrame> &remembered)
{
    if (areas.isEmpty())
        return {QRect(QPoint(), preferred), minimum, false};
    QRect area = areas.constFirst();
    QRect geometry = centredIn(preferred, area);
    bool maximized = false;
    if (remembered) {
        // Only a screen that still holds the remembered window's centre may
        // take it; otherwise it would open where nobody can see it.
        const QPoint centre = remembered->geometry.center();
        const auto holder = std::find_if(areas.cbegin(), areas.cend(), [&centre](const QRect &candidate) {
            return candidate.contains(centre);
        });
        const bool onItsScreen = holder != areas.cend();
        if (onItsScreen)
            area = *holder;
        // A frame below the minimum (stored on a smaller screen, or by a
        // window manager that ignored it) opens at the minimum.
        QRect frame = remembered->geometry;
        frame.setSize(frame.size().expandedTo(minimum.boundedTo(area.size())));
        geometry = onItsScreen ? fittedInto(frame, area) : centredIn(frame.size(), area);
        maximized = remembered->maximized;
    }
    return {geometry, minimum.boundedTo(area.size()), maximized};
}

WindowPlacement::WindowPlacement(QWindow *window, LocalSettings &settings, QObject *parent)
    : QObject(parent), m_window(window), m_settings(settings)
{
    QList<QRect> areas;
    if (QScreen *own = window->screen())
        areas.append(own->availableGeometry());
    for (QScreen *screen : QGuiApplication::screens()) {
        if (screen != window->screen())
            areas.append(screen->availableGeometry());
    }
    const Placement placement = choose(areas, window->size(), window->minimumSize(), settings.windowFrame());
    window->setMinimumSize(placement.minimum);
    window->setGeometry(placement.geometry);
    if (placement.maximized)
        window->setWindowState(Qt::WindowMaximized);
    m_frame = {placement.geometry, placement.maximized};

    m_saveLater.setSingleShot(true);
    m_saveLater.setInterval(SaveDelayMs);
    connect(&m_saveLater, &QTimer::timeout, this, &WindowPlacement::remember);
    const auto changed = [this] { m_saveLater.start(); };
    connect(window, &QWindow::xChanged, this, changed);
    connect(window, &QWindow::yChanged, this, changed);
    connect(window, &QWindow::widthChanged, this, changed);
    connect(window, &QWindow::heightChanged, this, changed);
    connect(window, &QWindow::windowStateChanged, this, changed);
}

WindowPlacement::~WindowPlacement()
{
    if (m_saveLater.isActive())
        remember();
}

void WindowPlacement::remember()
{
    if (!m_window)
        return;
    const Qt::WindowStates states = m_window->windowStates();
    // A minimised window keeps its last frame.
    if (states & Qt::WindowMinimized)
        return;
    WindowFrame frame = m_frame;
    frame.maximized = states & (Qt::WindowMaximized | Qt::WindowFullScreen);
    // The maximised geometry is the screen's; the one to come back to is
    // the normal one seen last.
    if (!frame.maximized)
        frame.geometry = m_window->geometry();
    if (frame.geometry == m_frame.geometry && frame.maximized == m_frame.maximized)
        return;
    m_frame = frame;
    m_settings.saveWindowFrame(frame);
}

void WindowPlacement::bringToFront(QWindow *window)
{
    if (!window)
        return;
    window->setWindowStates(window->windowStates() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->requestActivate();
}
