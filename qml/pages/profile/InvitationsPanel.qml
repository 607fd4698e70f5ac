pragma ComponentBehavior: Bound

import QtQuick
import Tessivo
import Tessivo.App
import Tessivo.Style

// "Einladungen": one row per invitation, or the empty state.
Panel {
    id: root

    required property AdministrationViewModel viewModel

    objectName: "invitationsPanel"
    title: "Einladungen"
    subtitle: "Zeitlich begrenzte Zugänge für neue und bestehende Konten"
    iconName: "mail"

    EmptyState {
        objectName: "invitationsEmpty"
        width: parent.width
        visible: invitationList.count === 0
        iconName: "users"
        title: "Keine Einladungen"
        detail: "Offene und abgeschlossene Einladungen erscheinen hier."
    }

    PlainList {
        id: invitationList
        objectName: "invitationList"
        width: parent.width
        height: contentHeight
        visible: count > 0
        interactive: false
        model: root.viewModel.invitations
        delegate: Item {
            id: row
            required property int index
            required property string recordId
            required property string email
            required property string initials
            required property string detail
            required property string expires
            required property bool revocable
            required property bool busy

            objectName: "invitationRow_" + index
            width: ListView.view.width
            implicitHeight: Theme.listRowHeight

            Avatar {
                id: avatar
                x: Theme.space4xl
                anchors.verticalCenter: parent.verticalCenter
                text: row.initials
            }
            Column {
                anchors.left: avatar.right
                anchors.leftMargin: Theme.spaceXl
                anchors.right: expiry.left
                anchors.rightMargin: Theme.spaceXl
                anchors.verticalCenter: parent.verticalCenter
                spacing: Theme.spaceXxs
                UiText { width: parent.width; text: row.email; font.weight: Theme.semiBoldWeight; elide: Text.ElideRight }
                UiText {
                    width: parent.width
                    text: row.detail
                    color: Theme.muted
                    font.pixelSize: Theme.smallSize
                    elide: Text.ElideRight
                }
            }
            UiText {
                id: expiry
                anchors.right: revoke.visible ? revoke.left : parent.right
                anchors.rightMargin: Theme.space4xl
                anchors.verticalCenter: parent.verticalCenter
                text: row.expires
                color: Theme.muted
                font.pixelSize: Theme.smallSize
            }
            Button {
                id: revoke
                objectName: "invitationRevoke_" + row.index
                anchors.right: parent.right
                anchors.rightMargin: Theme.space4xl
                anchors.verticalCenter: parent.verticalCenter
                visible: row.revocable
                text: "Widerrufen"
                Accessible.name: text + ": " + row.email
                busy: row.busy
                busyText: "Widerrufen"
                onClicked: root.viewModel.revokeInvitation(row.recordId)
            }
            Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: Theme.hairline; color: Theme.borderSoft }
        }
    }
}
