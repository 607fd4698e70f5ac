import QtQuick
import Tessivo
import Tessivo.App
import Tessivo.Style

// The overview dashboard: for now only its page header.
Column {
    id: root

    required property RootController controller

    objectName: "overviewPage"
    spacing: Theme.headerGap

    PageHeader {
        width: parent.width
        eyebrow: "Live-Status"
        title: "Guten Morgen, " + root.controller.workspace.userDisplayName.split(" ")[0] + "."
        detail: root.controller.workspace.organizationName + " · Live-Telemetrie"
    }
}
