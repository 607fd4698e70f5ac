#pragma once

// A list page with bulk actions as tests drive it: the alerts (acknowledge)
// or the remote actions (approve, cancel), with a row's own call and the run
// over the ticked rows.

#include "app/pages/actions/ActionsViewModel.h"
#include "app/pages/alerts/AlertsViewModel.h"

#include <memory>

struct BulkListPage {
    std::unique_ptr<AlertsViewModel> alerts;
    std::unique_ptr<ActionsViewModel> actions;
    QString call; // "acknowledge", "approve" or "cancel"

    BulkListPage(RootController *controller, const QString &call) : call(call)
    {
        if (call == QLatin1StringView("acknowledge")) {
            alerts = std::make_unique<AlertsViewModel>();
            alerts->setController(controller);
        } else {
            actions = std::make_unique<ActionsViewModel>();
            actions->setController(controller);
        }
    }
    RowSelection &selection() const { return alerts ? *alerts->selection() : *actions->selection(); }
    BulkRun &run() const { return alerts ? *alerts->bulk() : *actions->bulk(); }
    KeyedRowModel &rows() const { return alerts ? *alerts->rows() : *actions->rows(); }
    bool pending(const QString &key) const
    {
        return rows().row(key).value(QStringLiteral("pending")).toBool();
    }
    void single(const QString &key) const
    {
        if (alerts)
            (void)alerts->acknowledge(key);
        else if (call == QLatin1StringView("approve"))
            (void)actions->approve(key);
        else
            (void)actions->cancel(key);
    }
    bool runSelected() const
    {
        if (alerts)
            return alerts->acknowledgeSelected();
        return call == QLatin1StringView("approve") ? actions->approveSelected() : actions->cancelSelected();
    }
};
