import QtQuick
import QtQuick.Templates as T

// What every push button of the console (and every row that acts as one)
// shares for keyboard and assistive-technology users: Enter activates it as
// Space does, and the accessibility Press action clicks it, which the
// template leaves unhandled (switch access, voice control and screen readers
// use it). `hint` is read as its description: a tooltip's text or a reason
// it is disabled.
//
// `kind` says what it is within a group: "button", or "choice", one of
// several of which one is chosen (a navigation entry, a filter segment),
// checked while `current`. (Page tabs are TabButtons: a button's role is
// fixed by its template.)
T.AbstractButton {
    id: control

    property string hint: ""
    property string kind: "button"
    property bool current: false

    readonly property bool accessibleCheckable: kind === "choice"
    readonly property bool accessibleChecked: kind === "choice" && current

    // The template writes its own check state into the accessible properties
    // whenever assistive technology connects (at start, or when a screen
    // reader starts later), over what a binding set; so it is written back
    // whenever it differs.
    function applyAccessibleState() {
        if (Accessible.checkable !== accessibleCheckable)
            Accessible.checkable = accessibleCheckable
        if (Accessible.checked !== accessibleChecked)
            Accessible.checked = accessibleChecked
    }

    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.description: hint
    Accessible.onPressAction: control.clicked()
    Accessible.onCheckableChanged: applyAccessibleState()
    Accessible.onCheckedChanged: applyAccessibleState()
    onAccessibleCheckedChanged: applyAccessibleState()
    onAccessibleCheckableChanged: applyAccessibleState()
    Component.onCompleted: applyAccessibleState()
    Keys.onReturnPressed: control.clicked()
    Keys.onEnterPressed: control.clicked()
}
