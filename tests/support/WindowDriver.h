#pragma once

// Drives a window somebody else owns (the host's main window, say) as a user
// would: finds items by objectName or by their text, clicks them and types
// into them. Header-only; needs Qt Quick and Qt Test.

#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QtQuickTest/quicktest.h>
#include <functional>

class WindowDriver
{
public:
    explicit WindowDriver(QQuickWindow *window) : m_window(window) { }

    QQuickWindow *window() const { return m_window; }

    // Shows the window and waits until it can take input.
    bool bringUp(int timeoutMs = 10000)
    {
        if (!m_window)
            return false;
        m_window->show();
        m_window->requestActivate();
        if (!QTest::qWaitForWindowExposed(m_window, timeoutMs))
            return false;
        // Without a window manager activation may never be confirmed; key
        // events still reach the focused item of an exposed window.
        (void)QTest::qWaitForWindowActive(m_window, 2000);
        return true;
    }

    // The item with this objectName anywhere in the scene, popups included.
    QQuickItem *find(const QString &objectName) const
    {
        return findWhere([&objectName](QQuickItem *item) { return item->objectName() == objectName; });
    }

    // The shown button (a drop-down entry, say) whose text is exactly this.
    QQuickItem *findButton(const QString &text) const
    {
        return findWhere([&text](QQuickItem *item) {
            return item->inherits("QQuickAbstractButton") && item->isVisible()
                && item->property("text").toString() == text;
        });
    }

    QQuickItem *findWhere(const std::function<bool(QQuickItem *)> &matches) const
    {
        return m_window ? findIn(m_window->contentItem(), matches) : nullptr;
    }

    // Whether the item and all its ancestors are visible.
    static bool shown(const QQuickItem *item) { return item && item->isVisible(); }

    // A left click in the middle of the item.
    void click(QQuickItem *item)
    {
        settle();
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    }

    // Focuses the input by clicking it and types the text key by key (Latin-1).
    void type(QQuickItem *input, const QString &text)
    {
        click(input);
        for (const QChar c : text)
            QTest::keyClick(m_window, c.toLatin1());
    }

    // The window's picture after the next frames are drawn.
    QImage grab(int settleMs = 250)
    {
        QTest::qWait(settleMs);
        return m_window->grabWindow();
    }

private:
    // Rows, columns, lists and popups place items that were just shown when
    // the window polishes; until then their positions are stale. A polish can
    // schedule another one (a popup grows with the list it holds), so wait
    // until none is left. A frame swapped is not enough: it may belong to a
    // frame that was under way before the items changed.
    void settle()
    {
        (void)QQuickTest::qWaitForPolish(m_window, 2000);
        // An idle window draws no frames, so ask for one and wait for it.
        QSignalSpy drawn(m_window, &QQuickWindow::frameSwapped);
        m_window->update();
        drawn.wait(1000);
    }

    static QQuickItem *findIn(QQuickItem *parent, const std::function<bool(QQuickItem *)> &matches)
    {
        if (!parent)
            return nullptr;
        const QList<QQuickItem *> children = parent->childItems();
        for (QQuickItem *child : children) {
            if (matches(child))
                return child;
        }
        for (QQuickItem *child : children) {
            if (QQuickItem *found = findIn(child, matches))
                return found;
        }
        return nullptr;
    }

    QQuickWindow *m_window = nullptr;
};
