import QtQuick
import Tessivo
import Tessivo.App
import Tessivo.Style

// "Erweiterte Einstellungen": the address of a self-hosted server.
Panel {
    id: root

    required property ProfileViewModel viewModel
    readonly property ProfileViewModel vm: viewModel

    objectName: "advancedTab"
    title: "Eigener Tessivo Server"
    subtitle: "Optional für Self-Hosting. Offizielle Clients verwenden standardmäßig " + root.vm.defaultServerAddress + "."
    iconName: "server"
    bodyPadding: Theme.space4xl

    Column {
        width: parent.width
        spacing: Theme.space2xl

        Column {
            width: parent.width
            spacing: Theme.spaceS
            FormField {
                objectName: "serverAddress"
                width: parent.width
                label: "Server-Adresse"
                placeholderText: root.vm.defaultServerAddress
                inputMethodHints: Qt.ImhUrlCharactersOnly | Qt.ImhNoAutoUppercase
                text: root.vm.serverAddress
                onTextEdited: root.vm.serverAddress = input.text
                onAccepted: root.vm.saveServer()
            }
            UiText {
                text: "Entfernte Server müssen HTTPS verwenden."
                color: Theme.muted
                font.pixelSize: Theme.smallSize
            }
        }
        FormMessage {
            objectName: "serverError"
            width: parent.width
            visible: root.vm.serverError !== ""
            text: root.vm.serverError
        }
        Row {
            spacing: Theme.spaceL
            Button {
                objectName: "defaultServerButton"
                text: "Standard verwenden"
                onClicked: root.vm.useDefaultServer()
            }
            Button {
                objectName: "saveServerButton"
                variant: "primary"
                text: "Server speichern"
                onClicked: root.vm.saveServer()
            }
        }
        UiText {
            width: parent.width
            text: "Nach einem Serverwechsel ist eine erneute Anmeldung erforderlich."
            color: Theme.muted
            font.pixelSize: Theme.smallSize
            wrapMode: Text.Wrap
        }
    }
}
