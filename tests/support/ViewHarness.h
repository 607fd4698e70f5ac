#pragma once

// Loads views of the compiled-in QML modules offscreen and lets a test find
// items by objectName, click them and type into them as a user would.
// Header-only: include it from tests that link the views (tessivo_views)
// and the host (tessivo_host).

#include "host/HostApplication.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <memory>

class ViewHarness
{
public:
    ViewHarness()
    {
        HostApplication::setIdentity();
        HostApplication::prepareEngine(engine);
    }

    ~ViewHarness()
    {
        m_item.reset();
        m_window.reset();
    }

    // A screen or page document (e.g. "screens/SignInScreen.qml") inside a
    // window of the given size, filling it.
    QQuickItem *loadItem(const QString &document, const QVariantMap &properties = {},
                         QSize size = {1440, 900})
    {
        m_window = std::make_unique<QQuickWindow>();
        // The theme's page background, not Qt's white, as in the real window.
        m_window->setColor(QColor(0x09, 0x0c, 0x11));
        m_window->resize(size);
        QObject *object = create(document, properties);
        auto *item = qobject_cast<QQuickItem *>(object);
        if (!item) {
            delete object;
            return nullptr;
        }
        m_item.reset(item);
        item->setParentItem(m_window->contentItem());
        item->setSize(size);
        show();
        return item;
    }

    // A document whose root is a window (Main.qml).
    QQuickWindow *loadWindow(const QString &document, const QVariantMap &properties = {})
    {
        QObject *object = create(document, properties);
        auto *window = qobject_cast<QQuickWindow *>(object);
        if (!window) {
            delete object;
            return nullptr;
        }
        m_window.reset(window);
        show();
        return window;
    }

    QQuickWindow *window() const { return m_window.get(); }
    QString errors() const { return m_errors; }

    // The item with this objectName anywhere in the window's scene.
    QQuickItem *find(const QString &objectName) const
    {
        return m_window ? findIn(m_window->contentItem(), objectName) : nullptr;
    }

    // Whether the item and all its ancestors are visible.
    static bool shown(const QQuickItem *item) { return item && item->isVisible(); }

    // A left click in the middle of the item, with the keys held.
    void click(QQuickItem *item, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        settle();
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(m_window.get(), Qt::LeftButton, modifiers, centre.toPoint());
    }

    // Focuses the item by clicking it and types the text key by key.
    void type(QQuickItem *input, const QString &text)
    {
        click(input);
        for (const QChar c : text)
            QTest::keyClick(m_window.get(), c.toLatin1());
    }

    void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(m_window.get(), key, modifiers);
    }

    QImage grab() { return m_window->grabWindow(); }

    // The window as a user sees it once it has settled: past the theme's
    // transitions (a colour fade may not have begun by the next frame), then
    // frames until two in a row are alike, so that no fade or placement is
    // caught half-way. A view that never rests (a busy spinner) gives its
    // last frame after a bounded number of tries.
    QImage grabSettled()
    {
        constexpr int LongestTransitionMs = 400; // the theme's fades take 150 to 160 ms
        settle();
        QTest::qWait(LongestTransitionMs);
        QImage previous = grab();
        for (int i = 0; i < 60; ++i) {
            settle();
            QTest::qWait(20);
            QImage next = grab();
            if (next == previous)
                return next;
            previous = std::move(next);
        }
        return previous;
    }

    QQmlEngine engine;

    // Rows and columns place items that were just shown when the window
    // polishes before its next frame; until then their positions are stale.
    // An idle window draws no frames, so ask for one and wait for it.
    void settle()
    {
        QSignalSpy drawn(m_window.get(), &QQuickWindow::frameSwapped);
        m_window->update();
        drawn.wait(1000);
    }

private:
    QObject *create(const QString &document, const QVariantMap &properties)
    {
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/Tessivo/") + document));
        QObject *object = component.createWithInitialProperties(properties);
        if (!object)
            m_errors = component.errorString();
        return object;
    }

    void show()
    {
        m_window->show();
        m_window->requestActivate();
        if (!QTest::qWaitForWindowExposed(m_window.get()))
            qWarning("The test window was not exposed.");
        QTest::qWait(10);
    }

    static QQuickItem *findIn(QQuickItem *parent, const QString &objectName)
    {
        if (!parent)
            return nullptr;
        const QList<QQuickItem *> children = parent->childItems();
        for (QQuickItem *child : children) {
            if (child->objectName() == objectName)
                return child;
        }
        for (QQuickItem *child : children) {
            if (QQuickItem *found = findIn(child, objectName))
                return found;
        }
        return nullptr;
    }

    std::unique_ptr<QQuickWindow> m_window;
    std::unique_ptr<QQuickItem> m_item;
    QString m_errors;
};
