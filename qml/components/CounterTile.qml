import QtQuick
import Tessivo.Style

// A counter tile of a page: an icon (optionally on a coloured badge), the
// figure in large type and its caption.
Rectangle {
    id: root

    property string iconName
    property string tone: "blue"
    property string figure
    property string caption

    implicitHeight: 92
    radius: Theme.panelRadius
    color: Theme.surface
    border.color: Theme.borderSoft
    Accessible.role: Accessible.StaticText
    Accessible.name: figure + " " + caption

    Rectangle {
        id: badge
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        width: 38
        height: 38
        radius: 10
        color: Theme.toneSoft(root.tone)
        Icon {
            anchors.centerIn: parent
            name: root.iconName
            size: 17
            color: Theme.toneColor(root.tone)
        }
    }
    Column {
        anchors.left: badge.right
        anchors.leftMargin: 14
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        UiText {
            objectName: root.objectName !== "" ? root.objectName + "Figure" : ""
            width: parent.width
            text: root.figure
            font.pixelSize: Theme.tileFigureSize
            font.weight: Theme.boldWeight
            elide: Text.ElideRight
        }
        UiText {
            width: parent.width
            text: root.caption
            color: Theme.muted
            font.pixelSize: Theme.captionSize
            elide: Text.ElideRight
        }
    }
}
