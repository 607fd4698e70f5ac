import QtQuick
import Tessivo.App
import Tessivo.Style

// Whether the service answered the last poll, and since when it has not.
Rectangle {
    id: root

    required property ConnectionState connection

    objectName: "connectionBlock"
    implicitWidth: 200
    implicitHeight: 50
    radius: Theme.radiusL
    color: Theme.systemStateBg
    border.color: Theme.systemStateBorder
    Accessible.role: Accessible.StaticText
    Accessible.name: root.connection.title + ". " + root.connection.detail

    Rectangle {
        id: halo
        x: Theme.spaceXl
        anchors.verticalCenter: parent.verticalCenter
        width: 13
        height: 13
        radius: width / 2
        color: root.connection.reachable ? Theme.connectedHalo : Theme.redSoft
        Rectangle {
            anchors.centerIn: parent
            width: 7
            height: 7
            radius: width / 2
            color: root.connection.reachable ? Theme.green : Theme.red
        }
    }
    Column {
        anchors.left: halo.right
        anchors.leftMargin: 9
        anchors.right: parent.right
        anchors.rightMargin: Theme.spaceL
        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.spaceXxs
        UiText {
            width: parent.width
            text: root.connection.title
            font.pixelSize: Theme.bodySize
            font.weight: Theme.boldWeight
            elide: Text.ElideRight
        }
        UiText {
            width: parent.width
            text: root.connection.detail
            color: Theme.muted
            font.pixelSize: Theme.captionSize
            elide: Text.ElideRight
        }
    }
}
