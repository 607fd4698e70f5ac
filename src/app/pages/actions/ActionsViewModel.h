#pragma once

#include "app/core/BulkActions.h"
#include "app/core/BulkRun.h"
#include "app/core/TableExport.h"
#include "app/pages/actions/ActionCatalogue.h"
#include "app/pages/actions/ActionRequestForm.h"
#include "app/pages/shared/KeyedRowModel.h"
#include "app/pages/shared/PageViewModel.h"
#include "app/pages/shared/RowSelection.h"

#include <QCoroQmlTask>
#include <QPointer>
#include <QVariantList>

// The remote actions page: counters over all actions, the history filter
// and rows, approval and cancellation, and the request dialog's form.
class ActionsViewModel : public PageViewModel
{
    Q_OBJECT
    QML_ELEMENT

    // "all" (default), "active", "approval", "completed".
    Q_PROPERTY(ActionCatalogue::Filter filter READ filter WRITE setFilter NOTIFY filterChanged)
    Q_PROPERTY(int pendingApprovalCount READ pendingApprovalCount NOTIFY countsChanged)
    Q_PROPERTY(int activeCount READ activeCount NOTIFY countsChanged)
    Q_PROPERTY(int succeededCount READ succeededCount NOTIFY countsChanged)
    Q_PROPERTY(KeyedRowModel *rows READ rows CONSTANT)
    Q_PROPERTY(ActionRequestForm *form READ form CONSTANT)
    // The dialog's device list as [{value, label}], "{name} · {hostname}".
    Q_PROPERTY(QVariantList deviceOptions READ deviceOptions NOTIFY deviceOptionsChanged)
    Q_PROPERTY(int deviceIndex READ deviceIndex WRITE setDeviceIndex NOTIFY deviceIndexChanged)
    Q_PROPERTY(bool hasDevices READ hasDevices NOTIFY deviceOptionsChanged)
    // The ticked rows and the run of "Ausgewählte freigeben/abbrechen".
    Q_PROPERTY(RowSelection *selection READ selection CONSTANT)
    // The controller's: a page opened again shows the run it left.
    Q_PROPERTY(BulkRun *bulk READ bulk NOTIFY bulkChanged)

public:
    explicit ActionsViewModel(QObject *parent = nullptr);

    ActionCatalogue::Filter filter() const { return m_filter; }
    void setFilter(ActionCatalogue::Filter filter);
    int pendingApprovalCount() const { return m_counters.pendingApproval; }
    int activeCount() const { return m_counters.active; }
    int succeededCount() const { return m_counters.succeeded; }
    KeyedRowModel *rows() const { return m_rows; }
    ActionRequestForm *form() const { return m_form; }
    QVariantList deviceOptions() const { return m_deviceOptions; }
    int deviceIndex() const;
    void setDeviceIndex(int index);
    bool hasDevices() const { return !m_deviceOptions.isEmpty(); }

    // Sends the dialog's request; on success the entries are cleared and
    // the outcome's ok is true (the view closes the dialog).
    Q_INVOKABLE QCoro::QmlTask submit();
    // An action under way (its own call or a bulk run's) is refused unsent.
    Q_INVOKABLE QCoro::QmlTask approve(const QString &actionId);
    Q_INVOKABLE QCoro::QmlTask cancel(const QString &actionId);
    // The history rows shown, with the request time written out.
    CsvTable csvTable() const;
    Q_INVOKABLE QCoro::QmlTask exportCsv();

    RowSelection *selection() const { return m_selection; }
    BulkRun *bulk() const;
    // Approve or cancel every ticked action that its row would offer it for,
    // one call each; the others (and those under way in another call) are
    // named in the result list with the reason. False while a run is under way.
    Q_INVOKABLE bool approveSelected();
    Q_INVOKABLE bool cancelSelected();
    // The CSV of the ticked rows only.
    CsvTable selectedCsvTable() const;
    Q_INVOKABLE QCoro::QmlTask exportSelectedCsv();

Q_SIGNALS:
    void bulkChanged();
    void filterChanged();
    void countsChanged();
    void deviceOptionsChanged();
    void deviceIndexChanged();

protected:
    void refresh() override;
    // Relative times and expiries move on with the clock.
    void clockTicked() override { refresh(); }

private:
    enum class RowCall { Approve, Cancel };
    QCoro::QmlTask rowCall(const QString &actionId, RowCall call);
    bool runSelected(RowCall call);

    ActionCatalogue::Filter m_filter = ActionCatalogue::Filter::All;
    ActionCatalogue::Counters m_counters;
    KeyedRowModel *m_rows;
    ActionRequestForm *m_form;
    QVariantList m_deviceOptions;
    QPointer<RecordsUnderWay> m_underWay;
    RowSelection *m_selection;
    QPointer<BulkActions> m_bulkActions;
    // Without a controller the page's bindings still have a run, one that
    // never starts.
    BulkRun *m_noRun;
};
