pragma ComponentBehavior: Bound

import QtQuick
import Tessivo
import Tessivo.App
import Tessivo.Style

// Read-only: the permissions a role grants.
DialogFrame {
    id: root

    required property AdministrationViewModel viewModel

    objectName: "permissionsDialog"
    eyebrow: "Rollen & Rechte"
    title: "Berechtigungen · " + root.viewModel.permissionsRoleName
    showActions: false
    // Follows the view model; a bound `visible` would be broken by close().
    readonly property bool wanted: root.viewModel.permissionsOpen
    onWantedChanged: wanted ? open() : close()

    onDismissed: root.viewModel.closePermissions()

    UiText {
        width: parent.width
        visible: root.viewModel.permissionsList.length === 0
        text: "Diese Rolle hat keine Berechtigungen."
        color: Theme.muted
    }
    PlainList {
        objectName: "permissionList"
        width: parent.width
        height: Math.min(contentHeight, 360)
        clip: true
        model: root.viewModel.permissionsList
        delegate: UiText {
            required property string modelData
            width: ListView.view.width
            height: 26
            text: modelData
            font.family: Theme.monoFamily
            font.pixelSize: Theme.smallSize
            verticalAlignment: Text.AlignVCenter
        }
    }
}
