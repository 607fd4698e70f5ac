/*
 * Puts an icon with a menu and tooltip into the system tray and turns clicks into signals. The
 * constructor builds both widgets only under a QApplication; otherwise the pointers stay null, and
 * the methods that use the icon check for that first.
 */
#include "host/TrayPresence.h"

#include <QApplication>
#include <QMenu>
#include <QSystemTrayIcon>

namespace {
constexpr int BalloonMs = 10000;
} // namespace

TrayPresence::TrayPresence(QIcon icon, QObject *parent) : QObject(parent), m_icon(std::move(icon))
{
    // Tray icon and menu are widgets: without a widgets application (the
    // view tests) there is no tray.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    m_menu = std::make_unique<QMenu>();
    connect(m_menu->addAction(tr("Öffnen")), &QAction::triggered, this, &TrayPresence::openRequested);
    connect(m_menu->addAction(tr("Beenden")), &QAction::triggered, this, &TrayPresence::quitRequested);

    m_trayIcon = std::make_unique<QSystemTrayIcon>(m_icon);
    // The icon does not take ownership of the menu. m_menu is declared before m_trayIcon and so
    // outlives it on destruction.
    m_trayIcon->setContextMenu(m_menu.get());
    m_trayIcon->setToolTip(toolTipFor(-1));
    connect(m_trayIcon.get(), &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                // Other reasons, such as Context for opening the menu, must not count as a request
                // to open.
                if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
                    Q_EMIT openRequested();
            });
    connect(m_trayIcon.get(), &QSystemTrayIcon::messageClicked, this, &TrayPresence::messageClicked);
    // Shown whether or not a tray runs now: Qt docks the icon once one appears.
    m_trayIcon->show();
}

// Defined here because unique_ptr needs the complete QMenu and QSystemTrayIcon to delete them; the
// header only declares them.
TrayPresence::~TrayPresence() = default;

bool TrayPresence::available() const { return m_trayIcon && QSystemTrayIcon::isSystemTrayAvailable(); }

QString TrayPresence::toolTipFor(int openAlertCount)
{
    const QString name = QCoreApplication::applicationName();
    if (openAlertCount < 0)
        return name;
    if (openAlertCount == 0)
        return tr("%1 · keine offenen Ereignisse").arg(name);
    if (openAlertCount == 1)
        return tr("%1 · 1 offenes Ereignis").arg(name);
    // A count of 3 ends in "3 offene Ereignisse"; 0 and 1 have their own wording above, and a
    // negative count leaves just the name.
    return tr("%1 · %2 offene Ereignisse").arg(name).arg(openAlertCount);
}

void TrayPresence::setOpenAlertCount(int count)
{
    if (m_trayIcon)
        m_trayIcon->setToolTip(toolTipFor(count));
}

QString TrayPresence::toolTip() const { return m_trayIcon ? m_trayIcon->toolTip() : QString(); }

bool TrayPresence::showMessage(const QString &title, const QString &body)
{
    // Covers a null m_trayIcon as well as a desktop without a tray, so the pointer below is set.
    if (!available())
        return false;
    m_trayIcon->showMessage(title, body, m_icon, BalloonMs);
    return true;
}
