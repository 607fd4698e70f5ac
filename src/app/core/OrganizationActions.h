#pragma once

#include "app/core/ActionGroup.h"

#include <QtQmlIntegration>

// Administration of the organisation: members, invitations, its name.
class OrganizationActions : public ActionGroup
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Die Aktionen werden vom Controller bereitgestellt.")

public:
    OrganizationActions(const ActionContext &context, QObject *parent = nullptr);

    // Without the member or any role nothing happens (no call, no toast);
    // an unknown role id is still sent as given.
    QCoro::Task<Result<void>> updateMember(QString memberId, QString roleId, QString status);
    QCoro::Task<Result<void>> inviteMember(QString email, QString roleId);
    QCoro::Task<Result<void>> revokeInvitation(QString invitationId);
    QCoro::Task<Result<void>> removeMember(QString memberId);
    // Only the loaded organisation changes; the switcher's list keeps the
    // old name until the next load.
    QCoro::Task<Result<void>> rename(QString name);
};
