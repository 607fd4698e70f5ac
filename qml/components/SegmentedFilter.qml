pragma ComponentBehavior: Bound

import QtQuick
import Tessivo.Style

// Filter buttons side by side as one control; the chosen key is marked.
// `options` is a list of {key, label}.
Row {
    id: root

    property var options: []
    property string current
    signal chosen(string key)

    spacing: 4

    // Focus given to the row as a whole (Ctrl+F) goes on to the chosen button.
    onActiveFocusChanged: {
        if (!activeFocus)
            return
        for (let i = 0; i < children.length; ++i) {
            const button = children[i] as Button
            if (button && button.active) {
                button.forceActiveFocus(Qt.ShortcutFocusReason)
                return
            }
        }
    }

    Repeater {
        model: root.options
        delegate: Button {
            required property var modelData
            objectName: root.objectName !== "" ? root.objectName + "_" + modelData.key : ""
            variant: "small"
            text: modelData.label
            active: root.current === modelData.key
            kind: "choice"
            current: active
            onClicked: root.chosen(modelData.key)
        }
    }
}
