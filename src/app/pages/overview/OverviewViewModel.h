#pragma once

#include "app/core/RootController.h"
#include "app/pages/overview/OverviewFigures.h"
#include "app/pages/shared/KeyedRowModel.h"
#include "app/pages/shared/PageViewModel.h"

#include <QObject>
#include <QTimer>
#include <QtQmlIntegration>

// The overview dashboard: four figures, the first devices and the latest
// alerts of the Workspace, refreshed by row on every Workspace change. Its
// "Aktualisieren" button is the controller's workspace reload.
class OverviewViewModel : public PageViewModel
{
    Q_OBJECT
    QML_ELEMENT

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

public:
    explicit OverviewViewModel(QObject *parent = nullptr);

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

Q_SIGNALS:
    void figuresChanged();

protected:
    void refresh() override;
    void clockTicked() override;

private:
    OverviewFigures m_figures;
    // The device figures and rows read only the devices and their data,
    // which an alert poll leaves as they were: they are kept then.
    WorkspacePtr m_derivedFrom;
    OverviewFigures m_deviceFigures;
    QString m_firstDeviceId;
    KeyedRowModel *m_deviceRows;
    KeyedRowModel *m_alertRows;
};
