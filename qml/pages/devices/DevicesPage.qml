import QtQuick
import Tessivo
import Tessivo.App
import Tessivo.Style

// The devices page and registration codes: for now only its page header.
Column {
    id: root

    required property RootController controller

    objectName: "devicesPage"
    spacing: Theme.headerGap

    PageHeader {
        width: parent.width
        eyebrow: "Inventar"
        title: "Geräte"
        detail: ""
    }
}
