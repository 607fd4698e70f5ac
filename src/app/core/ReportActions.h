#pragma once

#include "app/core/ActionGroup.h"
#include "service/JsonBody.h"

#include <QtQmlIntegration>

// Reports and report schedules.
class ReportActions : public ActionGroup
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Die Aktionen werden vom Controller bereitgestellt.")

public:
    ReportActions(const ActionContext &context, QObject *parent = nullptr);

    // Generates a report (ReportRequest, members in the order built).
    QCoro::Task<Result<void>> generate(JsonBody request);
    // Saves the report's PDF, or hands it to the share sheet (saving where
    // there is none).
    QCoro::Task<Result<void>> download(QJsonObject report, bool share);
    QCoro::Task<Result<void>> createSchedule(JsonBody request);
    // Switches the schedule's `is_enabled` to its opposite.
    QCoro::Task<Result<void>> toggleSchedule(QJsonObject schedule);

    // The confirmation for a created report, by the status it came back with.
    static QString generatedToast(const QJsonObject &report);
};
