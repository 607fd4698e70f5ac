#pragma once

#include "app/core/RootController.h"
#include "app/pages/devices/DeviceList.h"
#include "app/pages/devices/RegistrationDialogModel.h"
#include "app/pages/shared/KeyedRowModel.h"
#include "app/pages/shared/RowSelection.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QtQmlIntegration>
#include <optional>

// The devices page: the searchable, filterable list, the shown device's
// header, the active tab and the registration dialog. The page is built once
// and kept (at thousands of devices building it costs more than a frame), so
// its own state (search, filter, tab, the dialog with its model) starts over
// here instead: whenever the effective device changes and whenever the
// operator leaves the page, as on a page built afresh.
class DevicesViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(RootController *controller READ controller WRITE setController NOTIFY controllerChanged)
    Q_PROPERTY(bool hasDevices READ hasDevices NOTIFY listChanged)
    Q_PROPERTY(bool mayEnroll READ mayEnroll NOTIFY listChanged)
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY searchChanged)
    Q_PROPERTY(DeviceList::Filter filter READ filter WRITE setFilter NOTIFY filterChanged)
    Q_PROPERTY(int countAll READ countAll NOTIFY listChanged)
    Q_PROPERTY(int countOnline READ countOnline NOTIFY listChanged)
    Q_PROPERTY(int countOffline READ countOffline NOTIFY listChanged)
    Q_PROPERTY(KeyedRowModel *visibleDevices READ visibleDevices CONSTANT)
    Q_PROPERTY(Tab tab READ tab WRITE setTab NOTIFY tabChanged)
    Q_PROPERTY(QString shownDeviceId READ shownDeviceId NOTIFY shownChanged)
    Q_PROPERTY(QString shownName READ shownName NOTIFY shownChanged)
    Q_PROPERTY(QString shownPlatform READ shownPlatform NOTIFY shownChanged)
    Q_PROPERTY(QString shownStatus READ shownStatus NOTIFY shownChanged)
    // "{platform label} · {architecture}"
    Q_PROPERTY(QString shownEyebrow READ shownEyebrow NOTIFY shownChanged)
    // "{hostname} · {operating system} {version}"
    Q_PROPERTY(QString shownSystemLine READ shownSystemLine NOTIFY shownChanged)
    Q_PROPERTY(RegistrationDialogModel *registration READ registration NOTIFY registrationChanged)
    // The page's ticks, kept beyond this view model (see DeviceBulkRequest);
    // it marks the visible list's rows.
    Q_PROPERTY(RowSelection *selection READ selection WRITE setSelection NOTIFY selectionChanged)

public:
    // The shown device's detail tabs, in the tab bar's order.
    enum class Tab { Overview, Performance, Storage, Network, Workloads, Processes, Services, Modules };
    Q_ENUM(Tab)

    explicit DevicesViewModel(QObject *parent = nullptr);

    RootController *controller() const { return m_controller; }
    // Keeps the first controller it is given and ignores another one while that lives.
    void setController(RootController *controller);

    bool hasDevices() const { return m_counts.all > 0; }
    bool mayEnroll() const { return m_mayEnroll; }
    QString search() const { return m_search; }
    void setSearch(const QString &search);
    DeviceList::Filter filter() const { return m_filter; }
    void setFilter(DeviceList::Filter filter);
    int countAll() const { return m_counts.all; }
    int countOnline() const { return m_counts.online; }
    int countOffline() const { return m_counts.offline; }
    KeyedRowModel *visibleDevices() const { return m_visible; }
    Tab tab() const { return m_tab; }
    void setTab(Tab tab);
    QString shownDeviceId() const;
    QString shownName() const;
    QString shownPlatform() const;
    QString shownStatus() const;
    QString shownEyebrow() const;
    QString shownSystemLine() const;
    RegistrationDialogModel *registration() const { return m_registration; }

    RowSelection *selection() const { return m_selection; }
    void setSelection(RowSelection *selection);

    Q_INVOKABLE void select(const QString &deviceId);
    // "Geräteeinstellungen": the device's modules.
    Q_INVOKABLE void openSettings() { setTab(Tab::Modules); }
    // The visible list (search and filter applied) as CSV.
    CsvTable csvTable() const;
    Q_INVOKABLE QCoro::QmlTask exportCsv();

Q_SIGNALS:
    void controllerChanged();
    void listChanged();
    void searchChanged();
    void filterChanged();
    void tabChanged();
    void shownChanged();
    void selectionChanged();
    void registrationChanged();
    // The state has returned to its defaults (the list shows the shown device).
    void startedOver();

private:
    void refresh();
    void refreshList();
    void attachSelection();
    void startOver();

    QPointer<RootController> m_controller;
    KeyedRowModel *m_visible;
    RegistrationDialogModel *m_registration = nullptr;
    DeviceList::Counts m_counts;
    bool m_mayEnroll = false;
    QJsonObject m_shown;
    QString m_shownFor; // the selected id m_shown was found for
    QString m_search;
    DeviceList::Filter m_filter = DeviceList::Filter::All;
    Tab m_tab = Tab::Overview;
    QPointer<RowSelection> m_selection;
    // What the counts, the entries and the visible rows were last made of: a
    // poll of the alerts leaves the device list (shared, so the comparison
    // is at once), and a search key only filters the entries.
    QJsonArray m_countedFrom;
    QList<DeviceList::Entry> m_entries;
    struct Listed {
        QJsonArray devices;
        QString search;
        DeviceList::Filter filter;
        QString shownId;
        bool operator==(const Listed &) const = default;
    };
    std::optional<Listed> m_listed;
};
