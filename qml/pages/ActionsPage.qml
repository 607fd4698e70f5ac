import QtQuick
import Tessivo
import Tessivo.Style

// The remote actions page: for now only its page header.
Column {
    id: root

    property var controller: null

    objectName: "actionsPage"
    spacing: Theme.headerGap

    PageHeader {
        width: parent.width
        eyebrow: "Sichere Fernverwaltung"
        title: "Aktionen"
        detail: "Definierte Wartungsaufgaben freigeben, ausführen und lückenlos nachvollziehen."
    }
}
