import QtQuick
import Tessivo.Style

// An alert's severity as an icon tile: lightning (critical, red), warning
// triangle (warning, orange), information sign (anything else, blue; ok green).
Rectangle {
    id: root

    property string severity
    property real tileSize: 29

    readonly property string word: severity === "critical" ? "red"
                                   : severity === "warning" ? "orange"
                                   : severity === "ok" ? "green" : "blue"

    implicitWidth: tileSize
    implicitHeight: tileSize
    radius: 8
    color: Theme.wordSoft(word)
    Accessible.ignored: true

    Icon {
        anchors.centerIn: parent
        name: root.severity === "critical" ? "zap" : root.severity === "warning" ? "alertTriangle" : "info"
        size: Math.round(root.tileSize * 0.5)
        color: Theme.wordColor(root.word)
    }
}
