import QtQuick
import Tessivo.Style

// An alert's severity as an icon tile: the tone and icon its row gives
// (lightning on red for critical, triangle on orange for a warning, ...).
Rectangle {
    id: root

    property string tone: "blue"
    property string iconName: "info"
    property real tileSize: 29

    implicitWidth: tileSize
    implicitHeight: tileSize
    radius: Theme.radiusM
    color: Theme.toneSoft(tone)
    Accessible.ignored: true

    Icon {
        anchors.centerIn: parent
        name: root.iconName
        size: Math.round(root.tileSize * 0.5)
        color: Theme.toneColor(root.tone)
    }
}
