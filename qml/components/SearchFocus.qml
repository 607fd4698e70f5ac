import QtQuick
import Tessivo.App

// Gives a page's search or filter field the focus when Ctrl+F asks for it
// (only on the page shown: a kept page stays alive while hidden).
Connections {
    required property Navigation navigation
    required property Item field

    target: navigation
    enabled: field.visible
    function onSearchRequested() { field.forceActiveFocus(Qt.ShortcutFocusReason) }
}
