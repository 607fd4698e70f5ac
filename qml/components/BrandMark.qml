pragma ComponentBehavior: Bound

import QtQuick
import Tessivo.Style

// The brand mark: a blue tile with three bottom-aligned bars of different
// heights; `large` is the sign-in screen's form.
Rectangle {
    id: root

    property bool large: false

    readonly property real barWidth: large ? 6 : 4
    implicitWidth: large ? 46 : 28
    implicitHeight: implicitWidth
    radius: large ? 13 : 8
    border.color: Theme.brandMarkBorder
    gradient: Gradient {
        orientation: Gradient.Vertical
        GradientStop { position: 0; color: Theme.brandMarkTop }
        GradientStop { position: 1; color: Theme.brandMarkBottom }
    }
    Accessible.ignored: true

    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: root.large ? 10 : 7
        spacing: root.large ? 4 : 3
        Repeater {
            model: root.large ? [[11, 0.65], [25, 1], [18, 0.8]] : [[7, 0.65], [15, 1], [11, 0.8]]
            Rectangle {
                required property var modelData
                anchors.bottom: parent.bottom
                width: root.barWidth
                height: modelData[0]
                radius: Theme.radiusXs
                color: Theme.brandMarkBar
                opacity: modelData[1]
            }
        }
    }
}
