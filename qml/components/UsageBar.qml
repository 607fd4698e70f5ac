import QtQuick
import Tessivo.Style

// A thin usage bar and its value "{n} %"; `value` undefined shows an empty
// track and "—". `warning` draws the fill in the warning colour.
Item {
    id: root

    property var value: undefined
    property bool warning: false
    // The figure it shows ("CPU"), read before the value.
    property string label: ""

    readonly property bool hasValue: value !== undefined && value !== null && !isNaN(value)
    readonly property real fraction: hasValue ? Math.max(0, Math.min(100, value)) / 100 : 0

    implicitWidth: 90
    implicitHeight: 12
    Accessible.role: Accessible.ProgressBar
    Accessible.name: label !== "" ? label + " " + valueText.text : valueText.text

    Rectangle {
        id: track
        anchors.left: parent.left
        anchors.right: valueText.left
        anchors.rightMargin: Theme.spaceS
        anchors.verticalCenter: parent.verticalCenter
        height: 3
        radius: 1.5
        color: Theme.metricTrack

        Rectangle {
            objectName: "usageFill"
            width: track.width * root.fraction
            height: parent.height
            radius: parent.radius
            color: root.warning ? Theme.red : Theme.blue
        }
    }

    UiText {
        id: valueText
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: Math.max(25, implicitWidth)
        horizontalAlignment: Text.AlignRight
        text: root.hasValue ? Math.round(root.value) + " %" : "—"
        color: Theme.metricValue
        font.pixelSize: Theme.captionSize
    }
}
