import QtQuick
import Tessivo
import Tessivo.Style

// The overview dashboard: for now only its page header.
Column {
    id: root

    property var controller: null

    objectName: "overviewPage"
    spacing: Theme.headerGap

    PageHeader {
        width: parent.width
        eyebrow: "Live-Status"
        title: root.controller ? "Guten Morgen, " + root.controller.userDisplayName.split(" ")[0] + "." : ""
        detail: root.controller ? root.controller.organizationName + " · Live-Telemetrie" : ""
    }
}
