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
        x: Theme.space3xl
        anchors.verticalCenter: parent.verticalCenter
        width: 38
        height: 38
        radius: Theme.radiusXl
        color: Theme.toneSoft(root.tone)
        Icon {
            anchors.centerIn: parent
            name: root.iconName
            size: Theme.iconL
            color: Theme.toneColor(root.tone)
        }
    }
    Column {
        anchors.left: badge.right
        anchors.leftMargin: Theme.space2xl
        anchors.right: parent.right
        anchors.rightMargin: Theme.spaceXl
        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.spaceXxs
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
