#pragma once

#include "app/pages/devices/detail/DeviceTab.h"

#include <QVariantList>

// The summary tab: four metric cards, the system facts and the health lines.
class DeviceOverviewTab : public DeviceTab
{
    Q_OBJECT
    QML_ELEMENT

    // [{key, label, icon, figure, valueText, accessibleLabel, series: {values, times}, unit}]
    Q_PROPERTY(QVariantList metricCards READ metricCards NOTIFY changed)
    // [{term, value, chip}]: `chip` marks the agent version drawn as a chip.
    Q_PROPERTY(QVariantList systemRows READ systemRows NOTIFY changed)
    Q_PROPERTY(QString smartSummary READ smartSummary NOTIFY changed)
    Q_PROPERTY(QString agentLine READ agentLine NOTIFY changed)
    Q_PROPERTY(QString updateLine READ updateLine NOTIFY changed)

public:
    using DeviceTab::DeviceTab;

    QVariantList metricCards() const { return m_metricCards; }
    QVariantList systemRows() const { return m_systemRows; }
    QString smartSummary() const { return m_smartSummary; }
    QString agentLine() const { return m_agentLine; }
    QString updateLine() const { return m_updateLine; }

protected:
    void rebuild(const Workspace &ws, const QJsonObject &device) override;

private:
    QVariantList m_metricCards;
    QVariantList m_systemRows;
    QString m_smartSummary;
    QString m_agentLine;
    QString m_updateLine;
};
