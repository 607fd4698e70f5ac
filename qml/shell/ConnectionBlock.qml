import QtQuick
import Tessivo.Style

// Fixed sign that the Workspace was loaded; it reflects no live test.
Rectangle {
    implicitWidth: 200
    implicitHeight: 50
    radius: 9
    color: Theme.systemStateBg
    border.color: Theme.systemStateBorder

    Rectangle {
        id: halo
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        width: 13
        height: 13
        radius: 6.5
        color: Theme.connectedHalo
        Rectangle {
            anchors.centerIn: parent
            width: 7
            height: 7
            radius: 3.5
            color: Theme.green
        }
    }
    Column {
        anchors.left: halo.right
        anchors.leftMargin: 9
        anchors.right: parent.right
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        UiText {
            width: parent.width
            text: "Tessivo verbunden"
            font.pixelSize: Theme.bodySize
            font.weight: Theme.boldWeight
            elide: Text.ElideRight
        }
        UiText {
            width: parent.width
            text: "Arbeitsbereich erfolgreich geladen"
            color: Theme.muted
            font.pixelSize: Theme.captionSize
            elide: Text.ElideRight
        }
    }
}
