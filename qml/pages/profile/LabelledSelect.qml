import QtQuick
import Tessivo.Style

// A drop-down list under its label. The list shows `currentIndex` as bound
// by the user of it: after a choice the binding is set again, so only the
// view model's value is ever shown.
Column {
    id: root

    property string label
    property var model
    property string textRole: ""
    property int currentIndex: -1
    readonly property Select select: list

    signal chosen(int index)

    spacing: Theme.spaceS

    UiText {
        text: root.label
        color: Theme.secondaryText
        font.pixelSize: Theme.bodySize
        font.weight: Theme.semiBoldWeight
    }
    Select {
        id: list
        objectName: root.objectName !== "" ? root.objectName + "Select" : ""
        width: root.width
        label: root.label
        model: root.model
        textRole: root.textRole
        currentIndex: root.currentIndex
        onActivated: index => {
            root.chosen(index)
            currentIndex = Qt.binding(() => root.currentIndex)
        }
    }
}
