#pragma once

#include "app/core/ActionGroup.h"

#include <QtQmlIntegration>

// Actions on alerts.
class AlertActions : public ActionGroup
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Die Aktionen werden vom Controller bereitgestellt.")

public:
    AlertActions(const ActionContext &context, QObject *parent = nullptr);

    // Marks the alert acknowledged ("Ereignis wurde bestätigt.").
    QCoro::Task<Result<void>> acknowledge(QJsonObject alert);
};
