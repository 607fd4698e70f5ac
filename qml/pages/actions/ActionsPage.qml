import QtQuick
import Tessivo
import Tessivo.App
import Tessivo.Style

// The remote actions page: for now only its page header.
Column {
    id: root

    required property RootController controller

    objectName: "actionsPage"
    spacing: Theme.headerGap

    PageHeader {
        width: parent.width
        eyebrow: "Sichere Fernverwaltung"
        title: "Aktionen"
        detail: "Definierte Wartungsaufgaben freigeben, ausführen und lückenlos nachvollziehen."
    }
}
