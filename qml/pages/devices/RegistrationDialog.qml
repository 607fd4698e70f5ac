pragma ComponentBehavior: Bound

import QtQuick
import Tessivo
import Tessivo.App
import Tessivo.Style

// "Neues Gerät verbinden": the form, then the issued code with its
// installation command. Open and closed by the dialog model.
DialogFrame {
    id: dialog

    required property RegistrationDialogModel registration

    objectName: "registrationDialog"
    eyebrow: "Agentenregistrierung"
    title: "Neues Gerät verbinden"
    dialogWidth: 500
    showActions: !registration.issued
    submitText: "Code erstellen"
    submitIcon: "plus"
    busyText: "Wird erstellt …"
    busy: registration.busy
    submitEnabled: registration.canSubmit

    onSubmitted: registration.submit()
    onDismissed: registration.close()
    onOpened: if (!registration.issued) nameField.input.forceActiveFocus()

    // Opened and closed by the model only; a binding on `visible` would be
    // broken by the frame's own close().
    Connections {
        target: dialog.registration
        function onOpenChanged() {
            if (dialog.registration.open)
                dialog.open()
            else
                dialog.close()
        }
    }

    // The form.
    Column {
        visible: !dialog.registration.issued
        width: parent.width
        spacing: Theme.space2xl

        UiText {
            width: parent.width
            wrapMode: Text.WordWrap
            color: Theme.muted
            text: "Wählen Sie die Plattform und erstellen Sie einen einmaligen, kurzlebigen Aktivierungscode für genau diese Organisation."
        }
        Column {
            width: parent.width
            spacing: Theme.spaceS
            UiText { text: "Plattform"; font.pixelSize: Theme.captionSize; font.weight: Theme.semiBoldWeight }
            Select {
                objectName: "platformSelect"
                width: parent.width
                label: "Plattform"
                textRole: "label"
                valueRole: "key"
                model: [{ key: "linux", label: "Linux" }, { key: "macos", label: "macOS" }, { key: "windows", label: "Windows" }]
                Component.onCompleted: currentIndex = indexOfValue(dialog.registration.platform)
                onActivated: dialog.registration.platform = currentValue
            }
        }
        FormField {
            id: nameField
            objectName: "deviceNameField"
            width: parent.width
            label: "Gerätename"
            placeholderText: "z. B. Workstation Berlin 02"
            text: dialog.registration.deviceName
            onTextEdited: dialog.registration.deviceName = text
            onAccepted: dialog.registration.submit()
        }
        Flow {
            width: parent.width
            spacing: Theme.spaceXs
            UiText { text: "Laden Sie den passenden Agenten über"; color: Theme.muted }
            Button {
                id: downloadLink
                objectName: "downloadLink"
                variant: "text"
                padding: 0
                text: "Tessivo Downloads"
                Accessible.name: "Tessivo Downloads"
                Accessible.description: dialog.registration.downloadPage
                Tip {
                    shown: downloadLink.hovered
                    text: dialog.registration.downloadPage
                }
                onClicked: dialog.registration.openDownloadPage()
            }
            UiText { text: "herunter. Verfügbare Artefakte werden dort eindeutig ausgewiesen."; color: Theme.muted; width: parent.width; wrapMode: Text.WordWrap }
        }
        FormMessage {
            objectName: "registrationError"
            visible: text !== ""
            width: parent.width
            text: dialog.registration.errorText
        }
        PlainList {
            objectName: "openCodes"
            visible: count > 0
            width: parent.width
            height: Math.min(contentHeight, 180)
            clip: true
            spacing: Theme.spaceS
            model: dialog.registration.openCodes
            delegate: OpenCodeRow {
                width: ListView.view.width
                onRevoke: dialog.registration.revoke(id)
            }
        }
    }

    // The issued code.
    Column {
        visible: dialog.registration.issued
        width: parent.width
        spacing: Theme.spaceXl

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 44
            height: 44
            radius: width / 2
            color: Theme.greenSoft
            Icon { anchors.centerIn: parent; name: "check"; size: 22; color: Theme.green }
        }
        UiText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Aktivierungscode bereit"
            font.pixelSize: Theme.cardTitleSize
            font.weight: Theme.boldWeight
        }
        UiText {
            width: parent.width
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            color: Theme.muted
            text: "Der Agent erhält niemals Ihr Benutzerpasswort. Nach erfolgreicher Registrierung verwendet er eigene Geräte-Credentials."
        }
        CopyableField {
            objectName: "issuedCode"
            width: parent.width
            accessibleName: "Aktivierungscode"
            text: dialog.registration.code
            prominent: true
        }
        UiText {
            objectName: "codeValidUntil"
            text: dialog.registration.validUntil
            color: Theme.muted
            font.pixelSize: Theme.captionSize
        }
        UiText { text: "Installationsbefehl"; font.pixelSize: Theme.captionSize; font.weight: Theme.semiBoldWeight }
        CopyableField {
            objectName: "installCommand"
            width: parent.width
            accessibleName: "Installationsbefehl"
            text: dialog.registration.installCommand
        }
        Button {
            objectName: "registrationDone"
            width: parent.width
            variant: "primary"
            wide: true
            text: "Fertig"
            Accessible.name: "Fertig"
            onClicked: dialog.registration.close()
        }
    }
}
