import QtQuick
import Tessivo.Style

// Read-only text that can be selected and copied: the issued code is
// shown only this once.
Row {
    id: root

    property string text
    property string accessibleName
    property bool prominent: false

    spacing: 8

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
    }
    IconButton {
        id: copyButton
        objectName: root.objectName + "Copy"
        anchors.verticalCenter: field.verticalCenter
        iconName: "copy"
        label: "Kopieren"
        onClicked: {
            field.selectAll()
            field.copy()
            field.deselect()
        }
    }
}
