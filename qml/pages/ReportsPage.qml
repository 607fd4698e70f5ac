import QtQuick
import Tessivo
import Tessivo.Style

// The reports page and report schedules: for now only its page header.
Column {
    id: root

    property var controller: null

    objectName: "reportsPage"
    spacing: Theme.headerGap

    PageHeader {
        width: parent.width
        eyebrow: "Auswertung"
        title: "Berichte"
        detail: "Systemzustände dokumentieren, lokal exportieren und sicher teilen."
    }
}
