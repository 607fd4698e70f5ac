import QtQuick
import Tessivo
import Tessivo.App
import Tessivo.Style

// The account's deletion, set apart in red; the button unlocks only with the
// password and the typed word DELETE.
Rectangle {
    id: root

    required property ProfileViewModel viewModel
    readonly property ProfileViewModel vm: viewModel

    objectName: "deletionForm"
    implicitHeight: form.implicitHeight + 36
    radius: Theme.radius
    color: Theme.redSoft
    border.color: Theme.dangerBorder

    Column {
        id: form
        x: Theme.space4xl
        y: Theme.space4xl
        width: parent.width - 36
        spacing: Theme.spaceXl

        UiText {
            text: "Konto löschen"
            color: Theme.dangerText
            font.pixelSize: Theme.panelTitleSize
            font.weight: Theme.boldWeight
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        UiText {
            width: parent.width
            text: "Entfernt Ihr Konto, Sitzungen, Push-Registrierungen und Mitgliedschaften dauerhaft. Organisationen mit weiteren Mitgliedern benötigen vorher einen Ownership-Transfer."
            color: Theme.secondaryText
            font.pixelSize: Theme.bodySize
            wrapMode: Text.Wrap
        }
        CheckRow {
            objectName: "deleteOwnedCheck"
            width: parent.width
            text: "Allein von mir verwaltete Organisationen ebenfalls löschen"
            checked: root.vm.deleteOwnedOrganizations
            onToggled: root.vm.deleteOwnedOrganizations = checked
        }
        FormField {
            objectName: "deletionPassword"
            width: parent.width
            label: "Aktuelles Passwort"
            autofill: "current-password"
            echoMode: TextInput.Password
            text: root.vm.password
            onTextEdited: root.vm.password = input.text
        }
        FormField {
            objectName: "deletionConfirmation"
            width: parent.width
            label: "Zur Bestätigung DELETE eingeben"
            text: root.vm.confirmation
            onTextEdited: root.vm.confirmation = input.text
            onAccepted: if (root.vm.canDelete) root.vm.deleteAccount()
        }
        FormMessage {
            objectName: "deletionError"
            width: parent.width
            visible: root.vm.deletionError !== ""
            text: root.vm.deletionError
        }
        Button {
            objectName: "deleteAccountButton"
            variant: "danger"
            iconName: "trash"
            text: "Konto endgültig löschen"
            busy: root.vm.deleting
            busyText: "Konto wird gelöscht …"
            enabled: root.vm.canDelete
            onClicked: root.vm.deleteAccount()
        }
    }
}
