import QtQuick
import Tessivo
import Tessivo.Style

// The profile page: for now only its page header.
Column {
    id: root

    property var controller: null

    objectName: "profilePage"
    spacing: Theme.headerGap

    PageHeader {
        width: parent.width
        eyebrow: "Profil"
        title: root.controller ? root.controller.userDisplayName : ""
        detail: "Konto, Organisationen und erweiterte Einstellungen"
    }
}
