#pragma once

#include <QObject>
#include <QString>
#include <QtQmlIntegration>

class WorkspaceStore;

// The alerts toolbar's narrowing by severity and device. It lives beside the
// navigation, not in the page, so it survives a watcher merge and leaving
// the page; a device choice is dropped when the organisation changes, since
// the device belongs to the former one.
class AlertFilter : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Der Filter wird vom Controller bereitgestellt.")

    // "" (every severity), "critical", "warning" or "info".
    Q_PROPERTY(QString severity READ severity WRITE setSeverity NOTIFY changed)
    // "" (every device) or a device id.
    Q_PROPERTY(QString deviceId READ deviceId WRITE setDeviceId NOTIFY changed)
    Q_PROPERTY(bool active READ active NOTIFY changed)

public:
    explicit AlertFilter(const WorkspaceStore &store, QObject *parent = nullptr);

    QString severity() const { return m_severity; }
    QString deviceId() const { return m_deviceId; }
    bool active() const { return !m_severity.isEmpty() || !m_deviceId.isEmpty(); }

    void setSeverity(const QString &severity);
    void setDeviceId(const QString &deviceId);
    Q_INVOKABLE void clear();

Q_SIGNALS:
    void changed();

private:
    const WorkspaceStore &m_store;
    QString m_severity;
    QString m_deviceId;
    QString m_organizationId;
};
