import QtQuick
import Tessivo
import Tessivo.App
import Tessivo.Style

// One member: avatar, name and address, role list, status button, removal.
// The role list shows only the Workspace's value: after a choice it is
// bound again, so a refused change leaves it at the former role.
Item {
    id: root

    required property AdministrationViewModel viewModel
    required property int index
    required property string recordId
    required property string displayName
    required property string email
    required property string initials
    required property var roleOptions
    required property int roleIndex
    required property string statusLabel
    required property string statusTone
    required property bool roleEditable
    required property bool statusEditable
    required property bool removable
    required property bool busy

    objectName: "memberRow_" + index
    implicitHeight: Theme.listRowHeight

    Avatar {
        id: avatar
        x: Theme.space4xl
        anchors.verticalCenter: parent.verticalCenter
        text: root.initials
    }
    Column {
        anchors.left: avatar.right
        anchors.leftMargin: Theme.spaceXl
        anchors.right: controls.left
        anchors.rightMargin: Theme.spaceXl
        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.spaceXxs
        UiText {
            width: parent.width
            text: root.displayName
            font.weight: Theme.semiBoldWeight
            elide: Text.ElideRight
        }
        UiText {
            width: parent.width
            text: root.email
            color: Theme.muted
            font.pixelSize: Theme.smallSize
            elide: Text.ElideRight
        }
    }

    Row {
        id: controls
        anchors.right: parent.right
        anchors.rightMargin: Theme.space4xl
        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.spaceM

        Select {
            id: roleSelect
            objectName: "memberRole_" + root.index
            anchors.verticalCenter: parent.verticalCenter
            width: 170
            label: "Rolle für " + root.displayName
            model: root.roleOptions
            textRole: "name"
            currentIndex: root.roleIndex
            enabled: root.roleEditable
            onActivated: index => {
                const roleId = root.roleOptions[index].id
                currentIndex = Qt.binding(() => root.roleIndex)
                root.viewModel.changeRole(root.recordId, roleId)
            }
        }
        Button {
            objectName: "memberStatus_" + root.index
            anchors.verticalCenter: parent.verticalCenter
            width: 96
            variant: "small"
            text: root.statusLabel
            textColor: root.statusTone === "success" ? Theme.green
                     : root.statusTone === "danger" ? Theme.red : Theme.muted
            enabled: root.statusEditable
            busy: root.busy
            busyText: root.statusLabel
            Accessible.name: "Status von " + root.displayName + ": " + root.statusLabel
            onClicked: root.viewModel.toggleStatus(root.recordId)
        }
        // The slot stays when the button is not offered, so the role and
        // status columns line up on every row.
        Item {
            anchors.verticalCenter: parent.verticalCenter
            width: remove.width
            height: remove.height
            IconButton {
                id: remove
                objectName: "memberRemove_" + root.index
                visible: root.removable
                enabled: !root.busy
                iconName: "x"
                label: "Mitglied entfernen"
                Accessible.name: label + ": " + root.displayName
                onClicked: root.viewModel.removeMember(root.recordId)
            }
        }
    }

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: Theme.hairline
        color: Theme.borderSoft
    }
}
