import QtQuick
import Tessivo.Style

// The inside of a Button: icon, text and an optional trailing icon in one
// row, centred in the space the button gives it.
Item {
    id: root

    property string iconName
    property string trailingIconName
    property string text
    property font font
    property color color
    property real iconSize
    property int spacing
    property bool spinning: false

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight

    Row {
        id: row
        anchors.centerIn: parent
        spacing: root.spacing
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            name: root.iconName
            visible: name !== ""
            spinning: root.spinning
            size: root.iconSize
            color: root.color
        }
        UiText {
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            font: root.font
            color: root.color
        }
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            name: root.trailingIconName
            visible: name !== ""
            size: root.iconSize
            color: root.color
        }
    }
}
