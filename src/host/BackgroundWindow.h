#pragma once

#include <QObject>
#include <QPointer>
#include <QWindow>

class LocalSettings;
class QQuickWindow;
class RootController;
class TrayPresence;

// Keeps the console running in the tray when its window is closed: a closed
// window of a signed-in (not demo) session is only hidden, where a tray
// exists and the operator has not switched "Im Hintergrund weiterlaufen"
// off, so the alert watcher goes on notifying. Otherwise closing quits as
// ever. Brings the window back for the tray and for a clicked notification
// (then on the alerts page), keeps the tray's tooltip on the open-alert
// count, and quits for the tray's "Beenden". A child of the window.
class BackgroundWindow : public QObject
{
    Q_OBJECT

public:
    BackgroundWindow(QQuickWindow &window, RootController &controller, TrayPresence &tray,
                     const LocalSettings &settings);
    ~BackgroundWindow() override;

    // Whether closing the window now hides it instead of quitting.
    bool hidesOnClose() const;
    const TrayPresence &tray() const { return m_tray; }

public Q_SLOTS:
    // Shows, raises and activates the window.
    void open();
    // The same, on the page of the notification clicked.
    void openNotified(quint32 notification);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateToolTip();

    // A QWindow pointer: its filter still sees events while ~QWindow runs,
    // when the object is no longer a QQuickWindow.
    QPointer<QWindow> m_window;
    QPointer<RootController> m_controller;
    TrayPresence &m_tray;
    const LocalSettings &m_settings;
};
