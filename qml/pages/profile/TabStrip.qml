pragma ComponentBehavior: Bound

import QtQuick
import Tessivo.Style

// A row of tabs; `tabs` is [{key, text}], `current` the chosen key. Each tab
// gets the objectName "<strip>_<key>".
Row {
    id: root

    property string label
    property var tabs: []
    property string current

    signal chosen(string key)

    spacing: 4
    Accessible.role: Accessible.PageTabList
    Accessible.name: label

    Repeater {
        model: root.tabs
        TabButton {
            required property var modelData
            objectName: root.objectName + "_" + modelData.key
            current: modelData.key === root.current
            text: modelData.text
            onClicked: root.chosen(modelData.key)
        }
    }
}
