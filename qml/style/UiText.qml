import QtQuick
import Tessivo.Style

// Text in the theme's font and main colour. Plain text: names and messages
// come from the service and must never be read as markup.
Text {
    textFormat: Text.PlainText
    color: Theme.text
    font.family: Theme.fontFamily
    font.pixelSize: Theme.bodySize
    renderType: Text.NativeRendering
}
