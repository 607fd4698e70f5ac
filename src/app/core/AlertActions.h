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

    // Marks the alert acknowledged ("Ereignis wurde bestätigt."). The answer
    // replaces only the `occurrence`-th alert with its id (see
    // RecordEdits::replacedOccurrence): the row acted on, should the list
    // repeat an id.
    QCoro::Task<Result<void>> acknowledge(QJsonObject alert, int occurrence = 0);
};
