import QtQuick
import Tessivo
import Tessivo.App
import Tessivo.Style

// Invites an account by e-mail with a role (never the owner role). Open and
// closed by the view model: closes on success, keeps its entries on failure.
DialogFrame {
    id: root

    required property AdministrationViewModel viewModel
    readonly property AdministrationViewModel vm: viewModel

    objectName: "inviteDialog"
    eyebrow: "Benutzerverwaltung"
    title: "Mitglied einladen"
    submitText: "Einladung senden"
    submitIcon: "plus"
    busy: root.vm.inviteBusy
    busyText: "Einladung wird versendet …"
    submitEnabled: root.vm.canSendInvite
    // Follows the view model; a bound `visible` would be broken by close().
    readonly property bool wanted: root.vm.inviteOpen
    onWantedChanged: wanted ? open() : close()

    onOpened: emailField.input.forceActiveFocus()
    onDismissed: root.vm.closeInvite()
    onSubmitted: if (root.vm.canSendInvite) root.vm.sendInvite()

    UiText {
        width: parent.width
        text: "Laden Sie ein bestehendes oder neues Tessivo-Konto sicher per E-Mail ein."
        color: Theme.muted
        font.pixelSize: Theme.bodySize
        wrapMode: Text.Wrap
    }
    FormField {
        id: emailField
        objectName: "inviteEmail"
        width: parent.width
        label: "E-Mail-Adresse"
        autofill: "email"
        placeholderText: "name@beispiel.de"
        inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
        text: root.vm.inviteEmail
        hint: root.vm.inviteEmailHint
        onTextEdited: root.vm.inviteEmail = input.text
        onAccepted: root.submitted()
    }
    LabelledSelect {
        objectName: "inviteRole"
        width: parent.width
        label: "Rolle"
        model: root.vm.assignableRoles
        textRole: "name"
        currentIndex: root.vm.inviteRoleIndex
        onChosen: index => root.vm.inviteRoleId = root.vm.assignableRoles[index].id
    }
}
