import QtQuick
import Tessivo.Style

// A device's connection status: a small filled circle and the label. An
// unknown status shows the circle alone.
Rectangle {
    id: root

    property string status
    property bool compact: false

    readonly property bool online: status === "online"
    readonly property string label: status === "online" ? "Online"
                                   : status === "offline" ? "Offline"
                                   : status === "never_connected" ? "Nicht verbunden" : ""

    implicitWidth: row.implicitWidth + (compact ? 14 : 18)
    implicitHeight: row.implicitHeight + (compact ? 8 : 10)
    radius: 12
    color: online ? Theme.statusOnlineBg : Theme.statusOfflineBg
    border.color: online ? Theme.statusOnlineBorder : Theme.statusOfflineBorder
    Accessible.role: Accessible.StaticText
    Accessible.name: label

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 5
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 6
            height: 6
            radius: Theme.radiusXs
            color: labelText.color
        }
        UiText {
            id: labelText
            anchors.verticalCenter: parent.verticalCenter
            visible: root.label !== ""
            text: root.label
            color: root.online ? Theme.statusOnlineText : Theme.statusOfflineText
            font.pixelSize: Theme.captionSize
            font.weight: Theme.boldWeight
        }
    }
}
