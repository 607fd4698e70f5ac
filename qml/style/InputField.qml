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
    topPadding: 8
    bottomPadding: 8
    font.family: Theme.fontFamily
    font.pixelSize: Theme.inputTextSize
    color: Theme.text
    selectionColor: Theme.blueSoft
    selectedTextColor: Theme.text
    placeholderTextColor: Theme.muted2
    verticalAlignment: TextInput.AlignVCenter
    selectByMouse: true
    renderType: Text.NativeRendering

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
    }

    background: Rectangle {
        radius: Theme.radius
        color: control.fieldColor
        border.color: control.invalid ? Theme.red : (control.activeFocus ? Theme.blue : Theme.border)
        FocusRing { shown: control.activeFocus && (control.focusReason === Qt.TabFocusReason || control.focusReason === Qt.BacktabFocusReason) }
    }
}
