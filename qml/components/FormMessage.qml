import QtQuick
import Tessivo.Style

// The error box (red, alert triangle) or the notice box (green, shield with
// tick) of a form: an icon and a text.
Rectangle {
    id: root

    property string text
    property bool notice: false
    property string iconName: notice ? "shieldCheck" : "alertTriangle"
    property bool spinning: false

    readonly property color foreground: notice ? Theme.green : Theme.formErrorText

    implicitHeight: content.implicitHeight + 20
    radius: Theme.radiusS
    color: notice ? Theme.greenSoft : Theme.redSoft
    border.color: notice ? Theme.noticeBorder : Theme.formErrorBorder
    // Errors are spoken when they appear (see Toast).
    Accessible.role: notice ? Accessible.StaticText : Accessible.Notification
    Accessible.name: text

    Row {
        id: content
        x: 11
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width - 22
        spacing: Theme.spaceM
        Icon {
            id: icon
            name: root.iconName
            visible: name !== ""
            spinning: root.spinning
            size: Theme.iconM
            color: root.foreground
        }
        UiText {
            width: parent.width - (icon.visible ? icon.width + parent.spacing : 0)
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            color: root.foreground
            font.pixelSize: Theme.bodySize
            wrapMode: Text.Wrap
        }
    }
}
