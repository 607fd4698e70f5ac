import QtQuick
import QtQuick.Templates as T
import Tessivo.Style

// A single-line input on the dark field background. `invalid` draws the
// border in the failure colour.
T.TextField {
    id: control

    property bool invalid: false
    property color fieldColor: Theme.inputBg

    implicitWidth: 200
    implicitHeight: 36
    leftPadding: 11
    rightPadding: 11
    topPadding: Theme.spaceM
    bottomPadding: Theme.spaceM
    font.family: Theme.fontFamily
    font.pixelSize: Theme.inputTextSize
    color: Theme.text
    selectionColor: Theme.blueSoft
    selectedTextColor: Theme.text
    placeholderTextColor: Theme.muted2
    verticalAlignment: TextInput.AlignVCenter
    selectByMouse: true
    renderType: Text.NativeRendering
    // The template marks a password field in its accessible properties, and
    // those then withhold the name: a screen reader would say "password
    // text" and nothing else. The item still reports a password edit from its
    // echo mode, so the mark is taken back whenever the template sets it.
    Accessible.onPasswordEditChanged: if (Accessible.passwordEdit) Accessible.passwordEdit = false

    T.Label {
        x: control.leftPadding
        y: control.topPadding
        width: control.width - control.leftPadding - control.rightPadding
        height: control.height - control.topPadding - control.bottomPadding
        text: control.placeholderText
        font: control.font
        color: control.placeholderTextColor
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        renderType: Text.NativeRendering
        visible: !control.length && !control.preeditText
        // The field itself is what a screen reader names; a hidden
        // placeholder would still be read as a label of its own.
        Accessible.ignored: true
    }

    background: Rectangle {
        radius: Theme.radius
        color: control.fieldColor
        border.color: control.invalid ? Theme.red : (control.activeFocus ? Theme.blue : Theme.border)
        FocusRing { shown: control.activeFocus && (control.focusReason === Qt.TabFocusReason || control.focusReason === Qt.BacktabFocusReason) }
    }
}
