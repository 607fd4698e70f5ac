import QtQuick
import Tessivo.Style

// Shown where a list has no entries: icon tile, title and a detail line, centred.
Item {
    id: root

    property string iconName: "info"
    property string title
    property string detail

    implicitWidth: 300
    implicitHeight: Math.max(240, column.implicitHeight + 40)

    Column {
        id: column
        anchors.centerIn: parent
        width: Math.min(300, root.width - 24)
        spacing: 8

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 45
            height: 45
            radius: 11
            color: Theme.surface3
            Icon {
                anchors.centerIn: parent
                name: root.iconName
                size: 20
                color: Theme.muted
            }
        }
        Item { width: 1; height: 4 }
        UiText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: root.title
            font.pixelSize: Theme.panelTitleSize
            font.weight: 700
            wrapMode: Text.Wrap
        }
        UiText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: root.detail
            color: Theme.muted
            font.pixelSize: Theme.smallSize
            wrapMode: Text.Wrap
        }
    }
}
