/*
 * Binds the administration's changes to the controller's OrganizationActions, so that the code
 * sending them calls plain functions and needs no controller itself. The lambdas hold the raw
 * pointer fetched once here: the controller must not be null, and its OrganizationActions must
 * outlive every copy of the returned set.
 */
#include "app/pages/profile/AdministrationViewModel.h"

#include "app/core/OrganizationActions.h"
#include "app/core/RootController.h"

AdministrationActions AdministrationActions::of(RootController *controller)
{
    OrganizationActions *organization = controller->organization();
    AdministrationActions actions;
    actions.updateMember = [organization](QString member, QString role, QString status) {
        return organization->updateMember(std::move(member), std::move(role), std::move(status));
    };
    actions.removeMember
        = [organization](QString member) { return organization->removeMember(std::move(member)); };
    actions.inviteMember = [organization](QString email, QString role) {
        return organization->inviteMember(std::move(email), std::move(role));
    };
    actions.revokeInvitation
        = [organization](QString id) { return organization->revokeInvitation(std::move(id)); };
    actions.rename = [organization](QString name) { return organization->rename(std::move(name)); };
    return actions;
}
