#pragma once

#include "app/core/BulkRun.h"
#include "app/core/TableExport.h"
#include "app/pages/actions/ActionRequestForm.h"
#include "app/pages/shared/RowSelection.h"

#include <QCoroQmlTask>
#include <QObject>
#include <QPointer>
#include <QtQmlIntegration>

#include "app/core/RootController.h"

// The devices page's selection and its one remote action for all ticked
// devices. Owned by the page rather than by the part made afresh for each
// shown device, so that neither the ticks nor a run under way go when
// another device is opened.
class DeviceBulkRequest : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(RootController *controller READ controller WRITE setController NOTIFY controllerChanged)
    Q_PROPERTY(RowSelection *selection READ selection CONSTANT)
    Q_PROPERTY(ActionRequestForm *form READ form CONSTANT)
    Q_PROPERTY(BulkRun *run READ run CONSTANT)
    // "3 Geräte: web-01, db-01, mail-01", the first few names.
    Q_PROPERTY(QString targetsText READ targetsText NOTIFY targetsChanged)

public:
    static constexpr int NamedTargets = 4;

    explicit DeviceBulkRequest(QObject *parent = nullptr);

    RootController *controller() const { return m_controller; }
    void setController(RootController *controller);
    RowSelection *selection() const { return m_selection; }
    ActionRequestForm *form() const { return m_form; }
    BulkRun *run() const { return m_run; }
    QString targetsText() const;

    // The request of the form for one device.
    JsonBody requestFor(const QString &deviceId) const;
    // Sends the form's request once to every ticked device (false when the
    // form is incomplete, nothing is ticked or a run is under way). The
    // entries are cleared as after a single request once every device's
    // request has succeeded; otherwise they are kept with the result list.
    Q_INVOKABLE bool submit();
    CsvTable selectedCsvTable() const;
    Q_INVOKABLE QCoro::QmlTask exportSelectedCsv();

Q_SIGNALS:
    void controllerChanged();
    void targetsChanged();

private:
    void followSelection();

    QPointer<RootController> m_controller;
    RowSelection *m_selection;
    ActionRequestForm *m_form;
    BulkRun *m_run;
};
