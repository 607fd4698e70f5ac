import QtQuick
import Tessivo
import Tessivo.App
import Tessivo.Style

// The reports page and report schedules: for now only its page header.
Column {
    id: root

    required property RootController controller

    objectName: "reportsPage"
    spacing: Theme.headerGap

    PageHeader {
        width: parent.width
        eyebrow: "Auswertung"
        title: "Berichte"
        detail: "Systemzustände dokumentieren, lokal exportieren und sicher teilen."
    }
}
