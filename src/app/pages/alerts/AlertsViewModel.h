#pragma once

#include "app/core/BulkActions.h"
#include "app/core/BulkRun.h"
#include "app/core/TableExport.h"
#include "app/pages/alerts/AlertRules.h"
#include "app/pages/shared/KeyedRowModel.h"
#include "app/pages/shared/PageViewModel.h"
#include "app/pages/shared/RowSelection.h"

#include <QCoroQmlTask>
#include <QJsonArray>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>

class AlertFilter;

// The alerts page: count tiles, state filter, the toolbar's narrowing by
// severity and device (held by the controller's AlertFilter), the rows and
// the read-only detail of one alert.
class AlertsViewModel : public PageViewModel
{
    Q_OBJECT
    QML_ELEMENT

    // "active" (default), "acknowledged", "resolved", "all".
    Q_PROPERTY(
        AlertRules::StateFilter stateFilter READ stateFilter WRITE setStateFilter NOTIFY stateFilterChanged)
    Q_PROPERTY(int criticalCount READ criticalCount NOTIFY countsChanged)
    Q_PROPERTY(int warningCount READ warningCount NOTIFY countsChanged)
    Q_PROPERTY(int infoCount READ infoCount NOTIFY countsChanged)
    Q_PROPERTY(int resolvedCount READ resolvedCount NOTIFY countsChanged)
    Q_PROPERTY(KeyedRowModel *rows READ rows CONSTANT)
    // The narrowing's choices as [{value, label}] and the chosen index.
    Q_PROPERTY(QVariantList severityOptions READ severityOptions CONSTANT)
    Q_PROPERTY(QVariantList deviceOptions READ deviceOptions NOTIFY deviceOptionsChanged)
    Q_PROPERTY(int severityIndex READ severityIndex WRITE setSeverityIndex NOTIFY narrowingChanged)
    Q_PROPERTY(int deviceIndex READ deviceIndex WRITE setDeviceIndex NOTIFY narrowingChanged)
    Q_PROPERTY(bool narrowed READ narrowed NOTIFY narrowingChanged)
    // The alert shown in the detail dialog (its row key), re-read from every
    // new Workspace.
    Q_PROPERTY(QString detailId READ detailId WRITE setDetailId NOTIFY detailChanged)
    Q_PROPERTY(QVariantMap detail READ detail NOTIFY detailChanged)
    // The ticked rows and the run of "Ausgewählte bestätigen".
    Q_PROPERTY(RowSelection *selection READ selection CONSTANT)
    // The controller's: a page opened again shows the run it left.
    Q_PROPERTY(BulkRun *bulk READ bulk NOTIFY bulkChanged)

public:
    explicit AlertsViewModel(QObject *parent = nullptr);

    AlertRules::StateFilter stateFilter() const { return m_stateFilter; }
    void setStateFilter(AlertRules::StateFilter filter);
    int criticalCount() const { return m_counts.critical; }
    int warningCount() const { return m_counts.warnings; }
    int infoCount() const { return m_counts.infos; }
    int resolvedCount() const { return m_counts.resolved; }
    KeyedRowModel *rows() const { return m_rows; }
    QVariantList severityOptions() const;
    QVariantList deviceOptions() const { return m_deviceOptions; }
    int severityIndex() const;
    void setSeverityIndex(int index);
    int deviceIndex() const;
    void setDeviceIndex(int index);
    bool narrowed() const;
    QString detailId() const { return m_detailId; }
    void setDetailId(const QString &id);
    QVariantMap detail() const { return m_detail; }

    // Acknowledges the alert of the row with this key (AlertRules::rowKeys,
    // the row's recordId); its button is locked until the call settles. An
    // alert under way (its own call or a bulk run's) is refused unsent.
    Q_INVOKABLE QCoro::QmlTask acknowledge(const QString &rowKey);
    // The rows shown, with the time of the last trigger written out: a
    // relative time in a file would be wrong by the time it is read.
    CsvTable csvTable() const;
    Q_INVOKABLE QCoro::QmlTask exportCsv();

    RowSelection *selection() const { return m_selection; }
    BulkRun *bulk() const;
    // Acknowledges every ticked open alert, one call each; the others (and
    // those under way in another call) are named in the result list with the
    // reason. False while a run is under way.
    Q_INVOKABLE bool acknowledgeSelected();
    // The CSV of the ticked rows only.
    CsvTable selectedCsvTable() const;
    Q_INVOKABLE QCoro::QmlTask exportSelectedCsv();

Q_SIGNALS:
    void bulkChanged();
    void stateFilterChanged();
    void countsChanged();
    void deviceOptionsChanged();
    void narrowingChanged();
    void detailChanged();

protected:
    void refresh() override;
    // Relative times and expiries move on with the clock.
    void clockTicked() override { refresh(); }

private:
    AlertFilter *filter() const;
    bool isUnderWay(const QString &rowKey) const { return m_underWay && m_underWay->contains(rowKey); }

    AlertRules::StateFilter m_stateFilter = AlertRules::StateFilter::Active;
    KeyedRowModel *m_rows;
    AlertRules::Counts m_counts;
    QVariantList m_deviceOptions;
    QJsonArray m_optionsFrom; // the device list m_deviceOptions was made of
    QString m_detailId;
    QVariantMap m_detail;
    QPointer<RecordsUnderWay> m_underWay;
    QPointer<AlertFilter> m_filter;
    RowSelection *m_selection;
    QPointer<BulkActions> m_bulkActions;
    // Without a controller the page's bindings still have a run, one that
    // never starts.
    BulkRun *m_noRun;
};
