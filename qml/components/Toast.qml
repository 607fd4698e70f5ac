import QtQuick
import Tessivo.Style

// A short message at the lower right of the window: the green confirmation
// (tick) or, with `error`, the red failure toast. The close button removes it.
Rectangle {
    id: root

    property string message
    property bool error: false

    signal closeRequested()

    visible: message !== ""
    // Room for the text, its margins and the close button, which never
    // covers the end of the message.
    implicitWidth: Math.max(255, row.anchors.leftMargin + row.implicitWidth + row.anchors.rightMargin
                                 + closeButton.width + closeButton.anchors.rightMargin)
    implicitHeight: Math.max(40, messageText.implicitHeight + 20)
    radius: Theme.radiusL
    color: error ? Theme.redSoft : Theme.toastBg
    border.color: error ? Theme.formErrorBorder : Theme.toastBorder
    // A notification is what screen readers speak when it appears; an alert
    // message they pass over.
    Accessible.role: Accessible.Notification
    Accessible.name: message

    Row {
        id: row
        anchors.left: parent.left
        anchors.leftMargin: Theme.spaceXl
        anchors.right: closeButton.left
        anchors.rightMargin: Theme.spaceM
        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.spaceM
        Icon {
            id: icon
            anchors.verticalCenter: parent.verticalCenter
            name: root.error ? "alertTriangle" : "check"
            size: Theme.iconM
            color: root.error ? Theme.red : Theme.green
        }
        UiText {
            id: messageText
            objectName: root.objectName !== "" ? root.objectName + "Text" : ""
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, 360)
            text: root.message
            color: root.error ? Theme.formErrorText : Theme.toastText
            font.pixelSize: Theme.toastTextSize
            wrapMode: Text.Wrap
        }
    }

    IconButton {
        id: closeButton
        objectName: root.objectName !== "" ? root.objectName + "Close" : ""
        anchors.right: parent.right
        anchors.rightMargin: Theme.spaceS
        anchors.verticalCenter: parent.verticalCenter
        boxSize: 24
        iconSize: Theme.iconS
        iconName: "x"
        label: "Schließen"
        background: Item {}
        onClicked: root.closeRequested()
    }
}
