import QtQuick
import Tessivo.Style

// A small square button that shows only an icon; `label` is its accessible
// name and tooltip.
ButtonBase {
    id: control

    property string iconName: ""
    property string label: ""
    property real boxSize: 31
    property real iconSize: 14

    implicitWidth: boxSize
    implicitHeight: boxSize
    padding: 0
    opacity: enabled ? 1 : 0.5
    Accessible.name: label

    contentItem: Item {
        Icon {
            anchors.centerIn: parent
            name: control.iconName
            size: control.iconSize
            color: control.hovered ? Theme.controlTextHover : Theme.muted
        }
    }

    background: Rectangle {
        radius: Theme.radius
        color: Theme.surface2
        border.color: Theme.border
        FocusRing { shown: control.visualFocus }
    }
}
