#pragma once

#include <QRect>
#include <QSettings>
#include <QString>
#include <optional>

// Which alerts raise a desktop notification on this computer.
enum class NotificationLevel { All, CriticalOnly, None };

// The main window as last seen: its normal (not maximised) geometry and
// whether it was maximised.
struct WindowFrame {
    QRect geometry;
    bool maximized = false;
};

// What the console remembers between runs outside the Workspace: the chosen
// server address, the organisation last opened, the notification level, the
// window's frame and whether the console runs on in the background.
// Reads and writes are immediate.
class LocalSettings
{
public:
    static constexpr QLatin1StringView BackendUrlKey{"tessivo.backend-url"};
    static constexpr QLatin1StringView OrganizationIdKey{"tessivo.organization-id"};
    static constexpr QLatin1StringView NotificationsKey{"tessivo.notifications"};
    static constexpr QLatin1StringView WindowGeometryKey{"tessivo.window-geometry"};
    static constexpr QLatin1StringView WindowMaximizedKey{"tessivo.window-maximized"};
    static constexpr QLatin1StringView RunInBackgroundKey{"tessivo.run-in-background"};

    // Over settings owned by the caller.
    explicit LocalSettings(QSettings &settings);
    ~LocalSettings();

    LocalSettings(const LocalSettings &) = delete;
    LocalSettings &operator=(const LocalSettings &) = delete;

    // The built-in server address, fixed at build time.
    static QString defaultServerAddress();

    // The remembered organisation, trimmed; nullopt when missing or blank.
    std::optional<QString> organizationId() const;
    void rememberOrganization(const QString &organizationId);

    // The stored server address, trimmed; the default when missing or blank.
    QString serverAddress() const;
    void saveServerAddress(const QString &address);
    void forgetServerAddress();

    // Stored as "all", "critical" or "none"; anything else reads as All, so
    // a damaged entry never silences the console.
    NotificationLevel notificationLevel() const;
    void saveNotificationLevel(NotificationLevel level);

    // nullopt when none is stored or the stored geometry is empty.
    std::optional<WindowFrame> windowFrame() const;
    void saveWindowFrame(const WindowFrame &frame);

    // Whether closing the window while signed in leaves the console running
    // in the tray. On unless switched off: a damaged entry reads as on, as
    // a console that quits would miss the alerts it watches for.
    bool runsInBackground() const;
    void saveRunInBackground(bool on);

private:
    QSettings &m_settings;
};
