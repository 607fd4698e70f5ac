import QtQuick
import Tessivo.Style

// The heading block at the top of a page or tab: optional eyebrow, the title,
// a detail line, and at the right the page's buttons (children go there).
Item {
    id: root

    property string eyebrow
    property string title
    property string detail
    property real titleSize: Theme.pageTitleSize
    default property alias actions: actionRow.data

    implicitHeight: Math.max(textBlock.implicitHeight, actionRow.implicitHeight)
    implicitWidth: textBlock.implicitWidth + actionRow.implicitWidth + 24

    Column {
        id: textBlock
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        anchors.right: actionRow.left
        anchors.rightMargin: 24
        spacing: Theme.spaceS

        UiText {
            visible: root.eyebrow !== ""
            text: root.eyebrow.toUpperCase()
            color: Theme.blue
            font.pixelSize: Theme.eyebrowSize
            font.weight: Theme.extraBoldWeight
            font.letterSpacing: Theme.eyebrowSpacing
        }
        UiText {
            objectName: "pageTitle"
            width: parent.width
            text: root.title
            font.pixelSize: root.titleSize
            font.weight: Theme.pageTitleWeight
            font.letterSpacing: Theme.pageTitleSpacing
            elide: Text.ElideRight
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        UiText {
            visible: root.detail !== ""
            width: parent.width
            text: root.detail
            color: Theme.muted
            font.pixelSize: Theme.leadSize
            elide: Text.ElideRight
        }
    }

    Row {
        id: actionRow
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        spacing: 9
    }
}
