import QtQuick
import Tessivo.Style

// Text in the theme's font and main colour.
Text {
    color: Theme.text
    font.family: Theme.fontFamily
    font.pixelSize: Theme.bodySize
    renderType: Text.NativeRendering
}
