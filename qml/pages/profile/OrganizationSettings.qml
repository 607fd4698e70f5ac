import QtQuick
import Tessivo
import Tessivo.App
import Tessivo.Style

// "Einstellungen": the organisation's name and its fixed identifier.
Panel {
    id: root

    required property AdministrationViewModel viewModel
    readonly property AdministrationViewModel vm: viewModel

    objectName: "organizationSettings"
    title: "Organisationsprofil"
    subtitle: "Name und technische Kennung Ihrer Umgebung"
    iconName: "building"
    bodyPadding: Theme.space4xl

    Column {
        width: parent.width
        spacing: Theme.space2xl

        // Without the right to rename, the name is shown, not offered for editing.
        FormField {
            objectName: "organizationName"
            width: parent.width
            visible: root.vm.canRename
            label: "Anzeigename"
            maximumLength: root.vm.maxNameLength
            text: root.vm.nameField
            onTextEdited: root.vm.nameField = input.text
            onAccepted: if (root.vm.canSaveName) root.vm.saveName()
        }
        ReadOnlyField {
            objectName: "organizationNameReadOnly"
            width: parent.width
            visible: !root.vm.canRename
            label: "Anzeigename"
            value: root.vm.organizationName
        }
        ReadOnlyField {
            objectName: "organizationSlug"
            width: parent.width
            label: "Kennung"
            value: root.vm.slug
            note: "Die Kennung kann nachträglich nicht geändert werden."
        }
        Button {
            objectName: "saveOrganizationButton"
            variant: "primary"
            text: "Änderungen speichern"
            busy: root.vm.renaming
            busyText: "Wird gespeichert …"
            enabled: root.vm.canSaveName
            onClicked: root.vm.saveName()
        }
    }
}
