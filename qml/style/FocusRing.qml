import QtQuick
import Tessivo.Style

// The keyboard focus mark: a 2px accent outline 2px outside its control.
Rectangle {
    objectName: "focusRing"
    property bool shown: false
    property real controlRadius: Theme.radius

    anchors.fill: parent
    anchors.margins: -4
    radius: controlRadius + 4
    color: "transparent"
    border.width: 2
    border.color: Theme.blue
    visible: shown
}
