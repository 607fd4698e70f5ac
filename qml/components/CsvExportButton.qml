import QtQuick
import Tessivo.Style

// The small "CSV" button of a table: saves the rows shown. Disabled while a
// save dialog is open and when the table shows no rows; the tip says why.
HoverTip {
    id: root

    property alias buttonName: button.objectName
    property bool hasRows: true
    property bool exportBusy: false
    signal clicked()

    tip: hasRows ? "Angezeigte Zeilen als CSV speichern" : "Keine Zeilen zum Exportieren"

    Button {
        id: button
        variant: "secondary"
        iconName: "download"
        text: "CSV"
        enabled: root.hasRows && !root.exportBusy
        Accessible.name: "Als CSV exportieren"
        onClicked: root.clicked()
    }
}
