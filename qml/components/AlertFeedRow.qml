import QtQuick
import Tessivo
import Tessivo.Style

// One alert in a feed: severity tile, then title, device name and the
// relative time; a chevron closes the row. Not clickable.
Item {
    id: root

    property string severityTone
    property string severityIcon
    property string title
    property string deviceName
    property string timeText
    property bool separator: true

    implicitWidth: 320
    implicitHeight: 69
    Accessible.role: Accessible.ListItem
    Accessible.name: title + ", " + deviceName + ", " + timeText

    SeverityIcon {
        id: tile
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        tone: root.severityTone
        iconName: root.severityIcon
        tileSize: 29
    }

    Column {
        anchors.left: tile.right
        anchors.leftMargin: 11
        anchors.right: chevron.left
        anchors.rightMargin: Theme.spaceM
        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.lineGap
        UiText {
            width: parent.width
            text: root.title
            font.pixelSize: Theme.bodySize
            font.weight: Theme.semiBoldWeight
            elide: Text.ElideRight
        }
        UiText {
            width: parent.width
            text: root.deviceName
            color: Theme.muted
            font.pixelSize: Theme.smallSize
            elide: Text.ElideRight
        }
        UiText {
            width: parent.width
            text: root.timeText
            color: Theme.muted2
            font.pixelSize: Theme.captionSize
            elide: Text.ElideRight
        }
    }

    Icon {
        id: chevron
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        name: "chevronRight"
        size: Theme.iconM
        color: Theme.muted2
    }

    Rectangle {
        visible: root.separator
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: Theme.hairline
        color: Theme.borderSoft
    }
}
