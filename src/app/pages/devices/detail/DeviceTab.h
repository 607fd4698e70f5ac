#pragma once

#include "service/Workspace.h"

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQmlIntegration>

#include "app/core/RootController.h"

// The common part of the device detail tabs: which controller and device
// they show, and a rebuild whenever the Workspace is replaced. Relative
// times ("Vor 5 Min.") grow older without a new Workspace (the demo never
// gets one), so the tab also rebuilds on the shell clock's minute beat.
class DeviceTab : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS

    Q_PROPERTY(RootController *controller READ controller WRITE setController NOTIFY controllerChanged)
    Q_PROPERTY(QString deviceId READ deviceId WRITE setDeviceId NOTIFY deviceIdChanged)

public:
    explicit DeviceTab(QObject *parent = nullptr);

    RootController *controller() const { return m_controller; }
    void setController(RootController *controller);
    QString deviceId() const { return m_deviceId; }
    void setDeviceId(const QString &id);

    // Reads the newest Workspace again (also called by the clock).
    void refresh();

Q_SIGNALS:
    void controllerChanged();
    void deviceIdChanged();
    // After every rebuild: the tab's plain properties notify through this.
    void changed();

protected:
    // Builds the tab's figures; `device` is empty when the Workspace lacks it.
    virtual void rebuild(const Workspace &ws, const QJsonObject &device) = 0;
    qint64 nowMs() const;

private:
    void followWorkspace();

    QPointer<RootController> m_controller;
    QMetaObject::Connection m_watch;
    QMetaObject::Connection m_beat;
    QString m_deviceId;
    WorkspacePtr m_builtFrom; // the Workspace of the last rebuild
};
