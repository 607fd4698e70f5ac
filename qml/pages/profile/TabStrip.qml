pragma ComponentBehavior: Bound

import QtQuick
import Tessivo.Style

// A row of tabs; `tabs` is [{value, key, text}], `current` the chosen value
// (the view model's enum value). Each tab gets the objectName "<strip>_<key>".
Row {
    id: root

    property string label
    property var tabs: []
    property int current

    signal chosen(int value)

    spacing: Theme.spaceXs
    Accessible.role: Accessible.PageTabList
    Accessible.name: label

    Repeater {
        model: root.tabs
        TabButton {
            required property var modelData
            objectName: root.objectName + "_" + modelData.key
            current: modelData.value === root.current
            text: modelData.text
            onClicked: root.chosen(modelData.value)
        }
    }
}
