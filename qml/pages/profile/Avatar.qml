import QtQuick
import Tessivo.Style

// A round badge with initials.
Rectangle {
    property alias text: label.text

    width: Theme.avatarSize
    height: Theme.avatarSize
    radius: Theme.avatarSize / 2
    color: Theme.avatarBg
    border.color: Theme.avatarBorder

    UiText {
        id: label
        anchors.centerIn: parent
        color: Theme.avatarText
        font.pixelSize: Theme.smallSize
        font.weight: Theme.boldWeight
    }
}
