import QtQuick
import Tessivo
import Tessivo.App
import Tessivo.Style

// The organisation's administration: members, invitations, roles and its
// name. Made afresh whenever its profile tab is opened.
Column {
    id: root

    property RootController controller
    readonly property AdministrationViewModel viewModel: AdministrationViewModel { controller: root.controller }
    readonly property AdministrationViewModel vm: viewModel

    objectName: "administrationView"
    spacing: Theme.headerGap

    PageHeader {
        width: parent.width
        eyebrow: "Verwaltung"
        title: root.vm.organizationName
        detail: "Organisation · " + root.vm.slug
        titleSize: Theme.panelTitleSize + 6

        Button {
            objectName: "inviteMemberButton"
            visible: root.vm.canInvite
            variant: "primary"
            iconName: "plus"
            text: " Mitglied einladen"
            Accessible.name: "Mitglied einladen"
            onClicked: root.vm.openInvite()
        }
    }

    TabStrip {
        objectName: "administrationTabs"
        label: "Verwaltungsbereiche"
        tabs: [
            { value: AdministrationViewModel.Invitations, key: "invitations", text: "Einladungen" },
            { value: AdministrationViewModel.Members, key: "members", text: "Mitglieder" },
            { value: AdministrationViewModel.Roles, key: "roles", text: "Rollen & Rechte" },
            { value: AdministrationViewModel.Settings, key: "settings", text: "Einstellungen" }
        ]
        current: root.vm.tab
        onChosen: value => root.vm.tab = value
    }

    MembersPanel {
        width: parent.width
        visible: root.vm.tab === AdministrationViewModel.Members
        viewModel: root.vm
    }
    InvitationsPanel {
        width: parent.width
        visible: root.vm.tab === AdministrationViewModel.Invitations
        viewModel: root.vm
    }
    RoleGrid {
        width: parent.width
        visible: root.vm.tab === AdministrationViewModel.Roles
        viewModel: root.vm
    }
    OrganizationSettings {
        width: parent.width
        visible: root.vm.tab === AdministrationViewModel.Settings
        viewModel: root.vm
    }

    InviteDialog { viewModel: root.vm }
    PermissionsDialog { viewModel: root.vm }
}
