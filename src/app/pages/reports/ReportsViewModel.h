/*
 * Declares the page object QML binds to. Counters, models and form are read through properties,
 * and commands return tasks that carry success or a failure text. The state here mirrors the
 * workspace and is rebuilt by refresh(), apart from the form, the pending keys and the two
 * injected functions.
 */
#pragma once

#include "app/pages/reports/ReportForm.h"
#include "app/pages/reports/ReportTexts.h"
#include "app/pages/shared/KeyedRowModel.h"
#include "app/pages/shared/PageViewModel.h"

#include <QCoroQmlTask>
#include <QSet>
#include <QVariantList>
#include <functional>

// The reports page: counters, the report history, the schedules with their
// switches, save and share, and the two dialogs over one ReportForm.
class ReportsViewModel : public PageViewModel
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(int reportCount READ reportCount NOTIFY countsChanged)
    Q_PROPERTY(int completedCount READ completedCount NOTIFY countsChanged)
    Q_PROPERTY(int activeScheduleCount READ activeScheduleCount NOTIFY countsChanged)
    Q_PROPERTY(QString storedSizeText READ storedSizeText NOTIFY countsChanged)
    Q_PROPERTY(KeyedRowModel *reports READ reports CONSTANT)
    Q_PROPERTY(KeyedRowModel *schedules READ schedules CONSTANT)
    Q_PROPERTY(ReportForm *form READ form CONSTANT)
    // The dialogs' device list as [{value, label}], "{name} · {hostname}".
    Q_PROPERTY(QVariantList deviceOptions READ deviceOptions NOTIFY deviceOptionsChanged)
    Q_PROPERTY(int deviceIndex READ deviceIndex WRITE setDeviceIndex NOTIFY deviceIndexChanged)

public:
    // The clock and time zone start out as the system's.
    explicit ReportsViewModel(QObject *parent = nullptr);

    int reportCount() const { return m_counts.reports; }
    int completedCount() const { return m_counts.completed; }
    int activeScheduleCount() const { return m_counts.activeSchedules; }
    QString storedSizeText() const;
    KeyedRowModel *reports() const { return m_reports; }
    KeyedRowModel *schedules() const { return m_schedules; }
    ReportForm *form() const { return m_form; }
    // Positions in this list are what deviceIndex counts.
    QVariantList deviceOptions() const { return m_deviceOptions; }
    int deviceIndex() const;
    void setDeviceIndex(int index);

    // The clock and the time zone the requests read (tests fix them).
    void setClock(std::function<qint64()> clock) { m_clock = std::move(clock); }
    // Both functions are called anew for each request, so they must hold something callable; an
    // empty std::function throws.
    void setTimezone(std::function<QString()> timezone) { m_timezone = std::move(timezone); }

    // Refused with a failure while the form is busy or incomplete.
    Q_INVOKABLE QCoro::QmlTask generate();
    Q_INVOKABLE QCoro::QmlTask createSchedule();
    // Needs a completed report that is still in the workspace and not already being fetched.
    Q_INVOKABLE QCoro::QmlTask download(const QString &reportId, bool share);
    Q_INVOKABLE QCoro::QmlTask toggleSchedule(const QString &scheduleId);

Q_SIGNALS:
    void countsChanged();
    void deviceOptionsChanged();
    void deviceIndexChanged();

protected:
    // Must run after each workspace change, and also runs when a pending mark changes.
    void refresh() override;

private:
    void setPending(const QString &key, bool pending);

    ReportTexts::Counts m_counts;
    // The pointers stay the same for the page's lifetime; only the rows inside change.
    KeyedRowModel *m_reports;
    KeyedRowModel *m_schedules;
    ReportForm *m_form;
    QVariantList m_deviceOptions;
    // Keys of running row actions, "report:" or "schedule:" followed by the id.
    QSet<QString> m_pending;
    std::function<qint64()> m_clock;
    std::function<QString()> m_timezone;
};
