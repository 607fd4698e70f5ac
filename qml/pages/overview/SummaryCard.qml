import QtQuick
import Tessivo.Style

// One of the four figures at the top of the overview.
Rectangle {
    id: root

    property string iconName
    property color accent: Theme.blue
    property string caption
    property string figure
    property string unit: ""
    property alias footer: footerRow.data
    property string linkText: ""
    signal linkClicked()

    implicitHeight: 128
    radius: Theme.panelRadius
    color: Theme.surface
    border.color: Theme.borderSoft
    Accessible.role: Accessible.Grouping
    Accessible.name: caption + ": " + figure + (unit !== "" ? " " + unit : "")

    Rectangle {
        width: parent.width - 2 * parent.radius
        x: parent.radius
        height: 2
        color: root.accent
    }

    Column {
        anchors.fill: parent
        anchors.margins: Theme.space3xl
        spacing: Theme.spaceM
        Row {
            width: parent.width
            spacing: Theme.spaceM
            Icon { name: root.iconName; size: Theme.iconL; color: root.accent }
            UiText { text: root.caption; color: Theme.muted; font.pixelSize: Theme.captionSize }
        }
        Row {
            spacing: Theme.lineGap
            UiText {
                text: root.figure
                font.pixelSize: Theme.summaryFigureSize
                font.weight: Theme.boldWeight
            }
            UiText {
                visible: root.unit !== ""
                anchors.baseline: parent.children[0].baseline
                text: root.unit
                color: Theme.muted
                font.pixelSize: Theme.bodySize
            }
        }
        Row {
            id: footerRow
            width: parent.width
            spacing: Theme.spaceXs
        }
    }

    // Only the cards with a link build its button, which refers to this card
    // by id only.
    // qmllint disable unqualified
    Loader {
        active: root.linkText !== ""
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: Theme.spaceL
        sourceComponent: Button {
            objectName: root.objectName + "Link"
            variant: "text"
            text: root.linkText
            trailingIconName: "chevronRight"
            Accessible.name: root.linkText
            onClicked: root.linkClicked()
        }
    }
    // qmllint enable unqualified
}
