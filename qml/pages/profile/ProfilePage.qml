import QtQuick
import Tessivo
import Tessivo.App
import Tessivo.Style

// The profile page: for now only its page header.
Column {
    id: root

    required property RootController controller

    objectName: "profilePage"
    spacing: Theme.headerGap

    PageHeader {
        width: parent.width
        eyebrow: "Profil"
        title: root.controller.workspace.userDisplayName
        detail: "Konto, Organisationen und erweiterte Einstellungen"
    }
}
