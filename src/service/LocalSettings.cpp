/*
 * Reads and writes the console's remembered choices through the caller's QSettings, without
 * keeping copies. Texts are trimmed on reading, and each getter turns a missing or unusable entry
 * into a default or nullopt, so callers need no checks of their own.
 */
#include "service/LocalSettings.h"

namespace {

constexpr QLatin1StringView CriticalOnlyValue{"critical"};
constexpr QLatin1StringView NoneValue{"none"};

// A missing key gives an invalid QVariant, whose text is empty, so callers treat missing and blank
// alike.
QString trimmedValue(const QSettings &settings, QLatin1StringView key)
{
    return settings.value(key).toString().trimmed();
}

} // namespace

// Only the reference is kept: the settings must outlive this object.
LocalSettings::LocalSettings(QSettings &settings) : m_settings(settings) { }

LocalSettings::~LocalSettings() = default;

QString LocalSettings::defaultServerAddress() { return QStringLiteral(TESSIVO_DEFAULT_SERVER); }

std::optional<QString> LocalSettings::organizationId() const
{
    const QString id = trimmedValue(m_settings, OrganizationIdKey);
    if (id.isEmpty())
        return std::nullopt;
    return id;
}

void LocalSettings::rememberOrganization(const QString &organizationId)
{
    m_settings.setValue(OrganizationIdKey, organizationId);
}

QString LocalSettings::serverAddress() const
{
    const QString address = trimmedValue(m_settings, BackendUrlKey);
    return address.isEmpty() ? defaultServerAddress() : address;
}

void LocalSettings::saveServerAddress(const QString &address)
{
    // A blank address may be saved; serverAddress() then reads it as the default, as after
    // forgetServerAddress().
    m_settings.setValue(BackendUrlKey, address.trimmed());
}

void LocalSettings::forgetServerAddress() { m_settings.remove(BackendUrlKey); }

NotificationLevel LocalSettings::notificationLevel() const
{
    const QString value = trimmedValue(m_settings, NotificationsKey);
    if (value == CriticalOnlyValue)
        return NotificationLevel::CriticalOnly;
    if (value == NoneValue)
        return NotificationLevel::None;
    // Reached by "all", by a missing entry and by unknown text such as "Critical", as the
    // comparison is case-sensitive.
    return NotificationLevel::All;
}

void LocalSettings::saveNotificationLevel(NotificationLevel level)
{
    switch (level) {
    case NotificationLevel::All:
        m_settings.setValue(NotificationsKey, QStringLiteral("all"));
        return;
    case NotificationLevel::CriticalOnly:
        m_settings.setValue(NotificationsKey, CriticalOnlyValue);
        return;
    case NotificationLevel::None:
        m_settings.setValue(NotificationsKey, NoneValue);
        return;
    }
}

std::optional<WindowFrame> LocalSettings::windowFrame() const
{
    const QRect geometry = m_settings.value(WindowGeometryKey).toRect();
    // A missing entry gives a null rectangle, which is invalid too, as is one without positive
    // width and height.
    if (!geometry.isValid())
        return std::nullopt;
    return WindowFrame{geometry, m_settings.value(WindowMaximizedKey).toBool()};
}

void LocalSettings::saveWindowFrame(const WindowFrame &frame)
{
    m_settings.setValue(WindowGeometryKey, frame.geometry);
    m_settings.setValue(WindowMaximizedKey, frame.maximized);
}

bool LocalSettings::runsInBackground() const
{
    // Only the exact text "false" switches this off; a missing entry is empty text and so reads as
    // on.
    return trimmedValue(m_settings, RunInBackgroundKey) != QLatin1StringView("false");
}

void LocalSettings::saveRunInBackground(bool on)
{
    m_settings.setValue(RunInBackgroundKey, on ? QStringLiteral("true") : QStringLiteral("false"));
}
