import QtQuick
import Tessivo.Style

// A labelled single-line field. `hint` is shown beneath it while the last
// send attempt stopped at this field. The input is reachable as `input`.
Column {
    id: root

    property string label
    property alias text: field.text
    property alias placeholderText: field.placeholderText
    property alias echoMode: field.echoMode
    property alias maximumLength: field.maximumLength
    property alias inputMethodHints: field.inputMethodHints
    property alias fieldColor: field.fieldColor
    property alias input: field
    property string hint: ""
    // What the field holds, as a desktop password manager or accessibility
    // tool may read it (username, current-password, new-password, ...).
    property string autofill: ""

    signal textEdited()
    signal accepted()

    spacing: Theme.spaceS

    UiText {
        text: root.label
        color: Theme.secondaryText
        font.pixelSize: Theme.bodySize
        font.weight: Theme.semiBoldWeight
    }

    InputField {
        id: field
        width: root.width
        invalid: root.hint !== ""
        objectName: root.objectName !== "" ? root.objectName + "Input" : ""
        // The field marks itself as a password edit; binding that here as well
        // would blank the name a screen reader reads.
        Accessible.name: root.label
        onTextEdited: root.textEdited()
        onAccepted: root.accepted()
    }

    UiText {
        width: root.width
        visible: root.hint !== ""
        text: root.hint
        color: Theme.formErrorText
        // Spoken as it appears, as the form's error box is.
        Accessible.role: Accessible.Notification
        Accessible.name: text
        Accessible.ignored: !visible
        font.pixelSize: Theme.smallSize
        wrapMode: Text.Wrap
    }
}
