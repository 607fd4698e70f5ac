#pragma once

#include "service/DeviceIndex.h"
#include "service/Workspace.h"

#include <QObject>
#include <QPointer>
#include <QtQmlIntegration>

class RootController;

// Base of the page view models: holds the controller and rebuilds the
// page's derived state whenever the Workspace is replaced. A page creates
// its view model itself, so its state starts over each time it is opened.
class PageViewModel : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(RootController *controller READ controller WRITE setController NOTIFY controllerChanged)

public:
    explicit PageViewModel(QObject *parent = nullptr);

    RootController *controller() const;
    void setController(RootController *controller);

    // The newest Workspace, an empty one without controller or Workspace.
    WorkspacePtr workspace() const;
    // Its devices by id (empty without controller or Workspace).
    const DeviceIndex &devicesById() const;
    // The shell clock's now (the system's without a controller).
    qint64 nowMs() const;

Q_SIGNALS:
    void controllerChanged();

protected:
    // Called once the controller is set and after every Workspace change.
    virtual void refresh() = 0;
    // Called on the shell clock's minute beat; pages showing relative times
    // or expiries rebuild then.
    virtual void clockTicked() { }

private:
    QPointer<RootController> m_controller;
};
