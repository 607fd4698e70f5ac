import QtQuick
import QtQuick.Templates as T
import Tessivo.Style

// The check box of a selectable row (and of "Alle auswählen"). It shows the
// mark it is given and never flips it itself: a click or Space asks for the
// change with the keys held (Shift extends from the last row toggled).
T.CheckBox {
    id: control

    // What the box selects, for its accessible name "Auswählen: {target}".
    property string target: ""
    property string label: target.length > 0 ? "Auswählen: " + target : text
    // "Alle auswählen" shows a dash while only some are ticked.
    property bool partly: false

    signal activated(int modifiers)

    implicitWidth: Theme.checkBoxSize
    implicitHeight: Theme.checkBoxSize
    padding: 0
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    checkState: checked ? Qt.Checked : (partly ? Qt.PartiallyChecked : Qt.Unchecked)
    // The mark comes from the selection only.
    nextCheckState: function() { return control.checkState }
    Accessible.name: label
    Accessible.onPressAction: control.activated(Qt.NoModifier)
    Accessible.onToggleAction: control.activated(Qt.NoModifier)
    Keys.onSpacePressed: event => {
        control.activated(event.modifiers)
        event.accepted = true
    }
    Keys.onReleased: event => { event.accepted = event.key === Qt.Key_Space }
    Keys.onReturnPressed: control.activated(Qt.NoModifier)
    Keys.onEnterPressed: control.activated(Qt.NoModifier)

    indicator: Rectangle {
        width: Theme.checkBoxSize
        height: Theme.checkBoxSize
        radius: Theme.radiusS
        color: control.checkState !== Qt.Unchecked ? Theme.blue : Theme.inputBg
        border.color: control.checkState !== Qt.Unchecked ? Theme.blue : (control.hovered ? Theme.blueSoft : Theme.border)
        Icon {
            anchors.centerIn: parent
            visible: control.checked
            name: "check"
            size: Theme.iconS
            color: Theme.onPrimary
        }
        Rectangle {
            anchors.centerIn: parent
            visible: !control.checked && control.partly
            width: 8
            height: Theme.rule
            color: Theme.onPrimary
        }
        FocusRing { shown: control.visualFocus; controlRadius: Theme.radiusS }
    }
    contentItem: Item {}

    // The click's keys come with the mouse event.
    MouseArea {
        anchors.fill: parent
        anchors.margins: -6
        cursorShape: Qt.PointingHandCursor
        onClicked: mouse => {
            control.forceActiveFocus(Qt.MouseFocusReason)
            control.activated(mouse.modifiers)
        }
    }
}
