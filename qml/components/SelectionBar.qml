import QtQuick
import Tessivo
import Tessivo.App
import Tessivo.Style

// The line above a selectable list: "Alle auswählen" (the rows shown, never
// hidden ones), the count, the bulk actions of the page (children, shown
// while something is ticked), the CSV of the selection and "Auswahl
// aufheben". Escape on the page clears the selection too. Wraps in a
// narrow pane.
Flow {
    id: root

    required property RowSelection selection
    property string namePrefix: ""
    property bool exportBusy: false
    default property alias actions: actionRow.data

    signal exportSelected()

    spacing: Theme.spaceL

    SelectionCheck {
        objectName: root.namePrefix + "SelectAll"
        label: "Alle auswählen"
        enabled: root.selection.shownCount > 0
        checked: root.selection.allShown
        partly: root.selection.count > 0
        onActivated: root.selection.toggleAllShown()
    }
    UiText {
        height: Theme.checkBoxSize
        verticalAlignment: Text.AlignVCenter
        text: "Alle auswählen"
        color: Theme.secondaryText
        font.pixelSize: Theme.smallSize
    }
    UiText {
        objectName: root.namePrefix + "SelectionCount"
        height: Theme.checkBoxSize
        verticalAlignment: Text.AlignVCenter
        visible: root.selection.count > 0
        text: root.selection.countText
        font.pixelSize: Theme.smallSize
        font.weight: Theme.semiBoldWeight
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    Row {
        id: actionRow
        visible: root.selection.count > 0
        spacing: Theme.spaceS
    }
    Button {
        objectName: root.namePrefix + "SelectionCsv"
        visible: root.selection.count > 0
        variant: "small"
        iconName: "download"
        text: "CSV der Auswahl"
        enabled: !root.exportBusy
        Accessible.name: "Auswahl als CSV exportieren"
        onClicked: root.exportSelected()
    }
    Button {
        objectName: root.namePrefix + "SelectionClear"
        visible: root.selection.count > 0
        variant: "text"
        text: "Auswahl aufheben"
        onClicked: root.selection.clear()
    }
}
