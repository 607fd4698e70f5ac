#pragma once

#include "app/core/ActionGroup.h"

#include <QtQmlIntegration>

// Actions of the devices page: monitoring modules and registration codes.
class DeviceActions : public ActionGroup
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Die Aktionen werden vom Controller bereitgestellt.")

public:
    DeviceActions(const ActionContext &context, QObject *parent = nullptr);

    // Switches a module of the effective device on or off.
    QCoro::Task<Result<void>> toggleModule(QJsonObject module, bool enabled);
    // The IssuedRegistrationCode ({id, code, prefix, expires_at}), shown once;
    // the code is listed as pending. Fails without a Workspace.
    QCoro::Task<Result<QJsonObject>> createRegistrationCode(QString deviceName);
    QCoro::Task<Result<void>> revokeRegistrationCode(QString codeId);
};
