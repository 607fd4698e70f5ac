#pragma once

// A real system tray on the test display: trayer, a standalone XEmbed tray
// that owns _NET_SYSTEM_TRAY_S0, so Qt docks tray icons in it and shows
// their message balloons as its own top-level widget. Header-only; needs
// Qt Widgets and an X display.

#include <QApplication>
#include <QLabel>
#include <QProcess>
#include <QStandardPaths>
#include <QSystemTrayIcon>
#include <QTest>
#include <QWidget>

class XEmbedTray
{
public:
    XEmbedTray() = default;
    ~XEmbedTray() { stop(); }
    XEmbedTray(const XEmbedTray &) = delete;
    XEmbedTray &operator=(const XEmbedTray &) = delete;

    // Starts the tray; true once Qt sees it. False without trayer or a display.
    bool start()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("trayer")).isEmpty())
            return false;
        m_process.start(QStringLiteral("trayer"),
                        {QStringLiteral("--edge"), QStringLiteral("top"), QStringLiteral("--align"),
                         QStringLiteral("right")});
        return m_process.waitForStarted(5000)
            && QTest::qWaitFor([] { return QSystemTrayIcon::isSystemTrayAvailable(); }, 10000);
    }

    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    // The message balloon Qt shows at a tray icon, when one stands.
    static QWidget *balloon()
    {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (widget->inherits("QBalloonTip") && widget->isVisible())
                return widget;
        }
        return nullptr;
    }
    // The texts the balloon shows (its title and its message).
    static QStringList balloonTexts(const QWidget *balloon)
    {
        QStringList texts;
        for (const QLabel *label : balloon->findChildren<QLabel *>()) {
            if (!label->text().isEmpty())
                texts.append(label->text());
        }
        return texts;
    }

private:
    QProcess m_process;
};
