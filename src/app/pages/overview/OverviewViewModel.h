#pragma once

#include "app/core/RootController.h"
#include "app/pages/overview/OverviewFigures.h"
#include "app/pages/shared/KeyedRowModel.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QtQmlIntegration>

// The overview dashboard: four figures, the first devices and the latest
// alerts of the Workspace, refreshed by row on every Workspace change, and
// the "Aktualisieren" reload of the current organisation.
class OverviewViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(RootController *controller READ controller WRITE setController NOTIFY controllerChanged)
    Q_PROPERTY(QString greeting READ greeting NOTIFY figuresChanged)
    Q_PROPERTY(QString detail READ detail NOTIFY figuresChanged)
    Q_PROPERTY(int devicesTotal READ devicesTotal NOTIFY figuresChanged)
    Q_PROPERTY(int online READ online NOTIFY figuresChanged)
    Q_PROPERTY(int offline READ offline NOTIFY figuresChanged)
    Q_PROPERTY(int critical READ critical NOTIFY figuresChanged)
    Q_PROPERTY(int activeAlerts READ activeAlerts NOTIFY figuresChanged)
    Q_PROPERTY(int reachability READ reachability NOTIFY figuresChanged)
    Q_PROPERTY(bool hasAverageCpu READ hasAverageCpu NOTIFY figuresChanged)
    // Rounded whole per cent, or "—" without any value.
    Q_PROPERTY(QString averageCpuText READ averageCpuText NOTIFY figuresChanged)
    Q_PROPERTY(QString firstDeviceId READ firstDeviceId NOTIFY figuresChanged)
    Q_PROPERTY(KeyedRowModel *deviceRows READ deviceRows CONSTANT)
    Q_PROPERTY(KeyedRowModel *alertRows READ alertRows CONSTANT)
    // The demo has no server to reload from.
    Q_PROPERTY(bool canReload READ canReload NOTIFY reloadStateChanged)
    Q_PROPERTY(bool reloading READ reloading NOTIFY reloadStateChanged)
    Q_PROPERTY(QString reloadHint READ reloadHint NOTIFY reloadStateChanged)

public:
    explicit OverviewViewModel(QObject *parent = nullptr);

    RootController *controller() const { return m_controller; }
    void setController(RootController *controller);

    QString greeting() const;
    QString detail() const;
    int devicesTotal() const { return m_figures.devicesTotal; }
    int online() const { return m_figures.online; }
    int offline() const { return m_figures.offline; }
    int critical() const { return m_figures.critical; }
    int activeAlerts() const { return m_figures.activeAlerts; }
    int reachability() const { return m_figures.reachability; }
    bool hasAverageCpu() const { return m_figures.averageCpu.has_value(); }
    QString averageCpuText() const;
    QString firstDeviceId() const { return m_firstDeviceId; }
    KeyedRowModel *deviceRows() const { return m_deviceRows; }
    KeyedRowModel *alertRows() const { return m_alertRows; }
    bool canReload() const;
    bool reloading() const { return m_reloading; }
    QString reloadHint() const;

    // Loads the current organisation again; a toast tells the outcome and a
    // failure keeps the Workspace as it was.
    Q_INVOKABLE void reload();
    // Awaitable from C++ (tests): the same as reload().
    QCoro::Task<> reloadNow();

Q_SIGNALS:
    void controllerChanged();
    void figuresChanged();
    void reloadStateChanged();

private:
    void refresh();
    void refreshTimes();
    void setReloading(bool reloading);

    QPointer<RootController> m_controller;
    OverviewFigures m_figures;
    QString m_firstDeviceId;
    KeyedRowModel *m_deviceRows;
    KeyedRowModel *m_alertRows;
    QTimer m_clock; // relative times grow older without a Workspace change
    bool m_reloading = false;
};
