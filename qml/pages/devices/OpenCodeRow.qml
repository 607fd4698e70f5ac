import QtQuick
import Tessivo.Style

// One open registration code with its revoke button.
Item {
    id: root

    required property string id
    required property string name
    required property string line
    required property bool revoking
    signal revoke()

    implicitHeight: 48

    Column {
        anchors.left: parent.left
        anchors.right: revokeButton.left
        anchors.rightMargin: Theme.spaceL
        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.spaceXxs
        UiText { width: parent.width; text: root.name; elide: Text.ElideRight; font.weight: Theme.boldWeight }
        UiText { width: parent.width; text: root.line; elide: Text.ElideRight; color: Theme.muted2; font.pixelSize: Theme.captionSize }
    }
    Button {
        id: revokeButton
        objectName: "revoke_" + root.id
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        variant: "secondary"
        text: "Widerrufen"
        // Locked while its call runs, so a double click revokes once.
        enabled: !root.revoking
        Accessible.name: "Widerrufen: " + root.name
        onClicked: root.revoke()
    }
}
