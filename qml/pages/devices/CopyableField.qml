import QtQuick
import Tessivo.Style

// Read-only text that can be selected and copied: the issued code is
// shown only this once.
Row {
    id: root

    property string text
    property string accessibleName
    property bool prominent: false
    // Shortly after a copy the button says so.
    property bool copied: false

    spacing: Theme.spaceM

    InputField {
        id: field
        objectName: root.objectName + "Text"
        width: root.width - copyButton.width - root.spacing
        readOnly: true
        selectByMouse: true
        text: root.text
        font.family: Theme.monoFamily
        font.pixelSize: root.prominent ? Theme.cardTitleSize : Theme.smallSize
        horizontalAlignment: root.prominent ? TextInput.AlignHCenter : TextInput.AlignLeft
        Accessible.name: root.accessibleName
        // A long command opens at its start, where it says what it runs.
        onTextChanged: cursorPosition = 0
        Component.onCompleted: cursorPosition = 0
    }
    IconButton {
        id: copyButton
        objectName: root.objectName + "Copy"
        anchors.verticalCenter: field.verticalCenter
        iconName: root.copied ? "check" : "copy"
        label: root.copied ? "Kopiert" : "Kopieren"
        Tip {
            shown: root.copied || copyButton.hovered
            delay: root.copied ? 0 : 500
            text: copyButton.label
        }
        onClicked: {
            field.selectAll()
            field.copy()
            field.deselect()
            field.cursorPosition = 0
            root.copied = true
            copiedTimer.restart()
        }
    }
    Timer {
        id: copiedTimer
        interval: 1800
        onTriggered: root.copied = false
    }
}
