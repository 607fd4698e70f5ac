import QtQuick
import Tessivo.App

// Gives a page's search or filter field the focus when Ctrl+F asks for it.
Connections {
    required property Navigation navigation
    required property Item field

    target: navigation
    function onSearchRequested() { field.forceActiveFocus(Qt.ShortcutFocusReason) }
}
