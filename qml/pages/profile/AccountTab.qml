import QtQuick
import Tessivo
import Tessivo.App
import Tessivo.Style

// "Mein Konto": name and address, password change, sign-out, the local
// notification level, running on in the tray and deletion.
Panel {
    id: root

    required property ProfileViewModel viewModel
    readonly property ProfileViewModel vm: viewModel

    objectName: "accountTab"
    title: "Mein Konto"
    subtitle: "Persönliche Daten und Sicherheit"
    iconName: "user"
    bodyPadding: Theme.space4xl

    Column {
        width: parent.width
        spacing: Theme.space3xl

        ReadOnlyField {
            objectName: "accountName"
            width: parent.width
            label: "Name"
            value: root.vm.displayName
        }
        ReadOnlyField {
            objectName: "accountEmail"
            width: parent.width
            label: "E-Mail-Adresse"
            value: root.vm.email
            note: root.vm.emailStatus
        }

        Row {
            spacing: Theme.spaceL
            Button {
                objectName: "passwordResetButton"
                text: "Passwort ändern"
                iconName: "key"
                onClicked: root.vm.requestPasswordReset()
            }
            Button {
                objectName: "logoutButton"
                text: "Abmelden"
                iconName: "logout"
                onClicked: root.vm.logout()
            }
        }

        LabelledSelect {
            objectName: "notificationLevel"
            width: Math.min(parent.width, 360)
            label: "Benachrichtigungen"
            model: root.vm.notificationOptions
            currentIndex: root.vm.notificationLevel
            onChosen: index => root.vm.notificationLevel = index
        }

        CheckRow {
            objectName: "runInBackground"
            visible: root.vm.backgroundAvailable
            text: "Im Hintergrund weiterlaufen"
            checked: root.vm.runInBackground
            onToggled: root.vm.runInBackground = checked
        }

        DeletionForm {
            width: parent.width
            viewModel: root.vm
        }
    }
}
