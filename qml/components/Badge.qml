import QtQuick
import Tessivo.Style

// A small label badge in a colour tone (blue, green, red, orange, purple,
// grey). An unknown tone shows the text without a background.
Rectangle {
    id: root

    property string text
    property string tone: ""
    property color textColor: Theme.toneColor(tone)
    property color fillColor: Theme.toneSoft(tone)

    implicitWidth: label.implicitWidth + 14
    implicitHeight: label.implicitHeight + 8
    radius: Theme.radiusS
    color: fillColor
    Accessible.role: Accessible.StaticText
    Accessible.name: text
    // A hidden item stays in the accessible tree unless ignored.
    Accessible.ignored: !visible

    UiText {
        id: label
        anchors.centerIn: parent
        text: root.text
        color: root.textColor
        font.pixelSize: Theme.tinySize
        font.weight: Theme.boldWeight
    }
}
