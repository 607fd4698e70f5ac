#pragma once

#include "service/LocalSettings.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QTimer>
#include <optional>

class QWindow;

// Where the main window opens and what it remembers: the remembered frame
// when it lies on a screen that still exists, else the preferred size fitted
// into the screen's free area and centred. The window never starts larger
// than the free area, and its minimum shrinks only on a screen smaller than it.
// Later moves, resizes and maximising are remembered in the local settings.
class WindowPlacement : public QObject
{
    Q_OBJECT
public:
    struct Placement {
        QRect geometry;
        QSize minimum;
        bool maximized = false;
    };

    // `areas`: the free (available) area of each screen, the window's own
    // screen first.
    static Placement choose(const QList<QRect> &areas, QSize preferred, QSize minimum,
                            const std::optional<WindowFrame> &remembered);

    // Places `window` (its current size is the preferred one, its minimum the
    // minimum) and follows it from then on.
    WindowPlacement(QWindow *window, LocalSettings &settings, QObject *parent = nullptr);
    ~WindowPlacement() override;

    // Shown, unminimised, raised and given the focus (a later start asked for it).
    static void bringToFront(QWindow *window);

private:
    void remember();

    QPointer<QWindow> m_window;
    LocalSettings &m_settings;
    WindowFrame m_frame;
    QTimer m_saveLater;
};
