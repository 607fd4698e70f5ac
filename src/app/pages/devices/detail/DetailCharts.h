#pragma once

#include "service/Workspace.h"

#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

// The chart series of the detail tabs: values with their times (ms since
// the epoch) where the times are known, so hovering can name the moment.
struct ChartSeries {
    QList<double> values;
    QList<double> times; // empty, or one per value

    // {values, times} for the chart item.
    QVariantMap toVariant() const;
    // The points observed at or after `fromMs`; with unknown times the later
    // share of the points that the window covers of the loaded two hours.
    ChartSeries since(double fromMs, double share) const;
};

namespace DetailCharts {

ChartSeries cpu(const Workspace &ws, const QString &deviceId);
ChartSeries memory(const Workspace &ws, const QString &deviceId);
ChartSeries networkRate(const Workspace &ws, const QString &deviceId, const QString &counterKey);
// The value twice (a flat line), or the placeholder series.
ChartSeries flat(std::optional<double> value);

} // namespace DetailCharts
