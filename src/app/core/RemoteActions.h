#pragma once

#include "app/core/ActionGroup.h"
#include "service/JsonBody.h"

#include <QtQmlIntegration>

// Remote maintenance actions: request, approve, cancel.
class RemoteActions : public ActionGroup
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Die Aktionen werden vom Controller bereitgestellt.")

public:
    RemoteActions(const ActionContext &context, QObject *parent = nullptr);

    // Requests an action (RemoteActionRequest, members in the order built).
    QCoro::Task<Result<void>> create(JsonBody request);
    QCoro::Task<Result<void>> approve(QJsonObject action);
    QCoro::Task<Result<void>> cancel(QJsonObject action);

private:
    // Hands an obtained action to the live updates to follow to its end.
    std::function<void(const QJsonObject &)> following(const QString &organizationId) const;
};
