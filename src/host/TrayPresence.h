#pragma once

#include <QIcon>
#include <QObject>
#include <QString>
#include <memory>

class QMenu;
class QSystemTrayIcon;

// The console's place in the desktop's system tray: the application icon,
// the open-alert count in its tooltip, the menu "Öffnen"/"Beenden" and the
// tray's message balloon. Without a tray (or without a widgets application)
// nothing is shown and available() reads false.
class TrayPresence : public QObject
{
    Q_OBJECT

public:
    explicit TrayPresence(QIcon icon, QObject *parent = nullptr);
    ~TrayPresence() override;

    // Whether the desktop has a tray to show the icon in, now.
    bool available() const;
    // The tooltip: the application's name and, with a Workspace, its open
    // alerts (-1: no Workspace).
    void setOpenAlertCount(int count);
    QString toolTip() const;
    // Shows a message balloon at the icon; false without a tray.
    bool showMessage(const QString &title, const QString &body);
    // The menu (tests read its entries).
    QMenu *menu() const { return m_menu.get(); }

    static QString toolTipFor(int openAlertCount);

Q_SIGNALS:
    // "Öffnen" or a click on the icon.
    void openRequested();
    // "Beenden".
    void quitRequested();
    // A click on a message balloon.
    void messageClicked();

private:
    QIcon m_icon;
    std::unique_ptr<QMenu> m_menu;
    std::unique_ptr<QSystemTrayIcon> m_trayIcon;
};
