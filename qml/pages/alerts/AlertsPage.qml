import QtQuick
import Tessivo
import Tessivo.App
import Tessivo.Style

// The alerts page: for now only its page header.
Column {
    id: root

    required property RootController controller

    objectName: "alertsPage"
    spacing: Theme.headerGap

    PageHeader {
        width: parent.width
        eyebrow: "Monitoring"
        title: "Ereignisse und Warnungen"
        detail: "Priorisieren, bestätigen und lösen Sie Zustandsänderungen zentral."
    }
}
