#pragma once

#include "app/pages/devices/detail/DeviceTab.h"

#include <QVariantList>

// The performance tab: three large charts over the chosen time range. The
// console loads two hours of series, so only "1 Std." and "2 Std." can be
// chosen; the longer ranges are shown disabled with the reason.
class DevicePerformanceTab : public DeviceTab
{
    Q_OBJECT
    QML_ELEMENT

    // One or two hours: the console loads two hours of values.
    Q_PROPERTY(Range range READ range WRITE setRange NOTIFY changed)
    // [{value, key, label, enabled, tooltip}]
    Q_PROPERTY(QVariantList ranges READ ranges CONSTANT)
    // [{key, title, icon, figure, valueText, accessibleLabel, unit, series: {values, times}}]
    Q_PROPERTY(QVariantList charts READ charts NOTIFY changed)
    // Five labels spread evenly beneath each chart, oldest first.
    Q_PROPERTY(QStringList axisLabels READ axisLabels NOTIFY changed)

public:
    enum class Range { OneHour, TwoHours, Day, Week };
    Q_ENUM(Range)

    using DeviceTab::DeviceTab;

    Range range() const { return m_range; }
    void setRange(Range range);
    QVariantList ranges() const;
    QVariantList charts() const { return m_charts; }
    QStringList axisLabels() const;

protected:
    void rebuild(const Workspace &ws, const QJsonObject &device) override;

private:
    Range m_range = Range::TwoHours;
    QVariantList m_charts;
};
