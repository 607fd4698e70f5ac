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
    implicitHeight: Theme.controlHeightS
    radius: Theme.radiusM
    color: Theme.platformTileBg
    border.color: Theme.platformTileBorder
    Accessible.role: Accessible.Graphic
    Accessible.name: label

    UiText {
        anchors.centerIn: parent
        text: root.platform === "macos" ? "⌘" : root.platform === "windows" ? "⊞" : "◆"
        color: Theme.platformColor(root.platform)
        font.pixelSize: Theme.platformGlyphSize
        font.weight: Theme.extraBoldWeight
    }
}
