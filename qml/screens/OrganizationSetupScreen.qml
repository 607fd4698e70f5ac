import QtQuick
import Tessivo
import Tessivo.App
import Tessivo.Style

// Shown to a signed-in account without an organisation: create the first one
// or sign in with another account.
AuthFrame {
    id: root

    required property Session session
    readonly property OrganizationSetupViewModel viewModel: OrganizationSetupViewModel { session: root.session }
    readonly property OrganizationSetupViewModel vm: viewModel

    objectName: "organizationSetupScreen"

    brand.eyebrow: "Erster Arbeitsbereich"
    brand.heading: "Willkommen\nbei Tessivo."
    brand.paragraph: "Erstellen Sie Ihre erste Organisation. Geräte und Mitglieder werden ihr später sicher zugeordnet."

    Component.onCompleted: nameField.input.forceActiveFocus()

    Rectangle {
        width: 40
        height: 40
        radius: Theme.radiusXl
        color: Theme.blueSoft
        Icon { anchors.centerIn: parent; name: "building"; size: Theme.iconXl; color: Theme.blue }
    }

    Column {
        width: parent.width
        spacing: Theme.spaceS
        UiText {
            objectName: "setupHeading"
            text: "Organisation erstellen"
            font.pixelSize: Theme.cardTitleSize
            font.weight: Theme.boldWeight
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        UiText {
            width: parent.width
            text: "Der technische Bezeichner wird automatisch erzeugt."
            color: Theme.muted
            font.pixelSize: Theme.leadSize
            wrapMode: Text.Wrap
        }
    }

    FormField {
        id: nameField
        objectName: "organizationNameField"
        width: parent.width
        label: "Name der Organisation"
        autofill: "organization"
        placeholderText: "z. B. Norvale oder Testumgebung"
        maximumLength: root.vm.maxNameLength
        text: root.vm.name
        onTextEdited: root.vm.name = input.text
        onAccepted: root.vm.submit()
    }

    FormMessage {
        objectName: "errorBox"
        width: parent.width
        visible: root.vm.errorText !== ""
        iconName: ""
        text: root.vm.errorText
    }

    Button {
        objectName: "createOrganizationButton"
        variant: "primary"
        width: parent.width
        wide: true
        busy: root.vm.busy
        busyText: "Wird erstellt …"
        enabled: root.vm.canSubmit
        text: "Organisation erstellen"
        onClicked: root.vm.submit()
    }

    Button {
        objectName: "switchAccountButton"
        variant: "text"
        anchors.horizontalCenter: parent.horizontalCenter
        text: "Mit einem anderen Konto anmelden"
        onClicked: root.vm.logout()
    }
}
