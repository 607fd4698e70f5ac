import QtQuick
import Tessivo
import Tessivo.Style

// One device of the list: platform, name above host name, connection dot.
RowButton {
    id: root

    required property string id
    required property string name
    required property string hostname
    required property string platform
    required property bool online
    required property bool selected
    required property bool inSelection

    signal selectionAsked(string deviceId, int modifiers)

    objectName: "device_" + id
    implicitHeight: 54
    Accessible.name: name + ", " + hostname + (online ? ", online" : ", nicht online")
    Accessible.selected: selected
    Tip {
        shown: root.hovered && (nameText.truncated || hostText.truncated)
        text: root.name + "\n" + root.hostname
        delay: 600
    }

    background: Rectangle {
        radius: Theme.radius
        color: root.selected ? Theme.navActiveBg : (root.hovered ? Theme.surface2 : "transparent")
        border.color: root.selected ? Theme.blueSoft : "transparent"
    }

    // Ctrl or Shift and a click on the row tick it as its box would; a plain
    // click is left to the row, which opens the device.
    MouseArea {
        anchors.fill: parent
        onPressed: mouse => mouse.accepted = (mouse.modifiers & (Qt.ControlModifier | Qt.ShiftModifier)) !== 0
        onClicked: mouse => root.selectionAsked(root.id, mouse.modifiers)
    }

    Item {
        anchors.fill: parent
        SelectionCheck {
            id: check
            objectName: "selectDevice_" + root.id
            x: Theme.spaceL
            anchors.verticalCenter: parent.verticalCenter
            target: root.name
            checked: root.inSelection
            onActivated: modifiers => root.selectionAsked(root.id, modifiers)
        }
        PlatformIcon {
            id: icon
            anchors.left: check.right
            anchors.leftMargin: Theme.spaceL
            anchors.verticalCenter: parent.verticalCenter
            platform: root.platform
        }
        Column {
            anchors.left: icon.right
            anchors.leftMargin: Theme.spaceL
            anchors.right: dot.left
            anchors.rightMargin: Theme.spaceM
            anchors.verticalCenter: parent.verticalCenter
            UiText {
                id: nameText
                width: parent.width
                text: root.name
                elide: Text.ElideRight
                font.weight: Theme.semiBoldWeight
            }
            UiText {
                id: hostText
                width: parent.width
                text: root.hostname
                elide: Text.ElideRight
                color: Theme.muted2
                font.pixelSize: Theme.captionSize
            }
        }
        Rectangle {
            id: dot
            objectName: "connectionDot"
            anchors.right: parent.right
            anchors.rightMargin: Theme.spaceXl
            anchors.verticalCenter: parent.verticalCenter
            width: 8
            height: 8
            radius: width / 2
            color: root.online ? Theme.green : Theme.grey
        }
    }
}
