import QtQuick
import Tessivo.Style

// A device's platform as a lettered tile; the accessible name is the
// platform's label.
Rectangle {
    id: root

    property string platform
    // The platform's label (platformLabel); "" when the platform has none.
    property string label: platform === "windows" ? "Windows"
                           : platform === "macos" ? "macOS"
                           : platform === "linux" ? "Linux" : ""

    implicitWidth: 30
    implicitHeight: 30
    radius: 8
    color: "#18202a"
    border.color: "#2b3644"
    Accessible.role: Accessible.Graphic
    Accessible.name: label

    UiText {
        anchors.centerIn: parent
        text: root.platform === "macos" ? "⌘" : root.platform === "windows" ? "⊞" : "◆"
        color: root.platform === "windows" ? "#6eb6ff"
               : root.platform === "macos" ? "#d8dde5"
               : root.platform === "linux" ? "#f2bd67" : "#aeb9c8"
        font.pixelSize: 13
        font.weight: 800
    }
}
