pragma ComponentBehavior: Bound

import QtQuick
import Tessivo.Style

// Filter buttons side by side as one control; the chosen value is marked.
// `options` is a list of {value, key, label}: the value is the view model's
// enum value, the key names the button ("<filter>_<key>").
Row {
    id: root

    property var options: []
    property int current
    signal chosen(int value)

    spacing: Theme.spaceXs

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
            active: root.current === modelData.value
            kind: "choice"
            current: active
            onClicked: root.chosen(modelData.value)
        }
    }
}
