import QtQuick
import Tessivo.Style

// A surface panel with an optional header (icon, title, subtitle, and
// header actions at the right). Children go into the body below the header.
Rectangle {
    id: root

    property string title
    property string subtitle
    property string iconName
    default property alias content: body.data
    property alias headerActions: actionRow.data
    property real bodyPadding: 0

    implicitWidth: 400
    implicitHeight: (header.visible ? header.height : 0) + body.implicitHeight + 2 * bodyPadding
    radius: Theme.panelRadius
    color: Theme.surface
    border.color: Theme.borderSoft

    Item {
        id: header
        visible: root.title !== ""
        width: parent.width
        height: visible ? Math.max(titleColumn.implicitHeight, actionRow.implicitHeight) + 34 : 0

        Row {
            id: titleRow
            x: Theme.space4xl
            anchors.verticalCenter: parent.verticalCenter
            spacing: 9
            Icon {
                anchors.top: parent.top
                anchors.topMargin: 1
                name: root.iconName
                visible: name !== ""
                size: Theme.iconL
                color: Theme.blue
            }
            Column {
                id: titleColumn
                spacing: Theme.lineGap
                UiText { text: root.title; font.pixelSize: Theme.panelTitleSize; font.weight: Theme.boldWeight }
                UiText {
                    visible: root.subtitle !== ""
                    text: root.subtitle
                    color: Theme.muted2
                    font.pixelSize: Theme.captionSize
                }
            }
        }
        Row {
            id: actionRow
            anchors.right: parent.right
            anchors.rightMargin: Theme.space4xl
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.spaceM
        }
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: Theme.hairline
            color: Theme.borderSoft
        }
    }

    Item {
        id: body
        x: root.bodyPadding
        y: header.height + root.bodyPadding
        width: root.width - 2 * root.bodyPadding
        implicitHeight: childrenRect.height
        height: implicitHeight
    }
}
