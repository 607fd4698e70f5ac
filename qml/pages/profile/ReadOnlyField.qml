import QtQuick
import Tessivo.Style

// A labelled value that cannot be edited, with an optional line beneath.
Column {
    id: root

    property string label
    property string value
    property string note

    spacing: Theme.spaceS

    UiText {
        text: root.label
        color: Theme.secondaryText
        font.pixelSize: Theme.bodySize
        font.weight: Theme.semiBoldWeight
    }
    InputField {
        objectName: root.objectName !== "" ? root.objectName + "Input" : ""
        width: root.width
        text: root.value
        readOnly: true
        Accessible.name: root.label
        Accessible.readOnly: true
    }
    UiText {
        width: root.width
        visible: root.note !== ""
        text: root.note
        color: Theme.muted
        font.pixelSize: Theme.smallSize
        wrapMode: Text.Wrap
    }
}
