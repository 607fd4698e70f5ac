import QtQuick
import Tessivo.Style

// Shown where a list has no entries: icon tile, title and a detail line, centred.
Item {
    id: root

    property string iconName: "info"
    property string title
    property string detail

    implicitWidth: 300
    implicitHeight: Math.max(240, content.implicitHeight + 40)

    // Built while shown: most lists have entries, so most empty states never
    // show and cost nothing.
    Loader {
        id: content
        active: root.visible
        anchors.centerIn: parent
        width: Math.min(300, root.width - 24)
        // The content refers to this item by id only.
        // qmllint disable unqualified
        sourceComponent: Column {
            spacing: Theme.spaceM

            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 45
                height: 45
                radius: Theme.panelRadius
                color: Theme.surface3
                Icon {
                    anchors.centerIn: parent
                    name: root.iconName
                    size: Theme.iconXl
                    color: Theme.muted
                }
            }
            Item { width: 1; height: 4 }
            UiText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: root.title
                font.pixelSize: Theme.panelTitleSize
                font.weight: Theme.boldWeight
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
        // qmllint enable unqualified
    }
}
