import QtQuick
import Tessivo
import Tessivo.Style

// The devices page and registration codes: for now only its page header.
Column {
    id: root

    property var controller: null

    objectName: "devicesPage"
    spacing: Theme.headerGap

    PageHeader {
        width: parent.width
        eyebrow: "Inventar"
        title: "Geräte"
        detail: ""
    }
}
