import QtQuick
import Tessivo
import Tessivo.App
import Tessivo.Style

// The sign-in screen in its five modes. Everything it shows comes from the
// view model; the screen lays out, binds and forwards keys and clicks.
AuthFrame {
    id: root

    required property Session session
    readonly property SignInViewModel viewModel: SignInViewModel { session: root.session }
    readonly property SignInViewModel vm: viewModel

    objectName: "signInScreen"

    brand.eyebrow: "Tessivo Control"
    brand.heading: "Ihre Systeme.\nKlar im Blick."
    brand.paragraph: "Die native Verwaltungsoberfläche für Geräte, Messwerte und Ereignisse."
    brand.showSignal: true
    brand.showPlatformLine: true

    function fieldItem(name) {
        switch (name) {
        case "name": return nameField
        case "email": return emailField
        case "password": return passwordField
        case "passwordRepeat": return passwordRepeatField
        }
        return null
    }

    function send() {
        const field = root.vm.submit()
        const item = fieldItem(field)
        if (item)
            item.input.forceActiveFocus()
    }

    Column {
        width: parent.width
        spacing: Theme.spaceS
        UiText {
            objectName: "signInHeading"
            width: parent.width
            text: root.vm.heading
            font.pixelSize: Theme.cardTitleSize
            font.weight: Theme.boldWeight
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        UiText {
            objectName: "signInSubtitle"
            width: parent.width
            text: root.vm.subtitle
            color: Theme.muted
            font.pixelSize: Theme.leadSize
            wrapMode: Text.Wrap
        }
    }

    Item { width: 1; height: 2 }

    FormMessage {
        objectName: "verifyProgress"
        width: parent.width
        visible: root.vm.showVerifyProgress
        notice: true
        iconName: "refresh"
        spinning: true
        text: "Bestätigung wird geprüft …"
    }

    FormField {
        id: nameField
        objectName: "nameField"
        width: parent.width
        fieldColor: Theme.loginInput
        visible: root.vm.showName
        label: "Name"
        autofill: "name"
        text: root.vm.name
        hint: root.vm.invalidField === "name" ? root.vm.fieldHint : ""
        onTextEdited: root.vm.name = input.text
        onAccepted: root.send()
    }

    FormField {
        id: emailField
        objectName: "emailField"
        width: parent.width
        fieldColor: Theme.loginInput
        visible: root.vm.showEmail
        label: "E-Mail-Adresse"
        autofill: "username"
        placeholderText: "name@beispiel.de"
        inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
        text: root.vm.email
        hint: root.vm.invalidField === "email" ? root.vm.fieldHint : ""
        onTextEdited: root.vm.email = input.text
        onAccepted: root.send()
    }

    FormField {
        id: passwordField
        objectName: "passwordField"
        width: parent.width
        fieldColor: Theme.loginInput
        visible: root.vm.showPassword
        label: "Passwort"
        autofill: root.vm.mode === SignInViewModel.Login ? "current-password" : "new-password"
        echoMode: TextInput.Password
        inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
        text: root.vm.password
        hint: root.vm.invalidField === "password" ? root.vm.fieldHint : ""
        onTextEdited: root.vm.password = input.text
        onAccepted: root.send()
    }

    FormField {
        id: passwordRepeatField
        objectName: "passwordRepeatField"
        width: parent.width
        fieldColor: Theme.loginInput
        visible: root.vm.showPasswordRepeat
        label: "Passwort wiederholen"
        autofill: "new-password"
        echoMode: TextInput.Password
        inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
        text: root.vm.passwordRepeat
        hint: root.vm.invalidField === "passwordRepeat" ? root.vm.fieldHint : ""
        onTextEdited: root.vm.passwordRepeat = input.text
        onAccepted: root.send()
    }

    FormField {
        id: mfaField
        objectName: "mfaField"
        width: parent.width
        fieldColor: Theme.loginInput
        visible: root.vm.showMfaCode
        label: "2FA-Code (falls aktiviert)"
        autofill: "one-time-code"
        placeholderText: "123456 oder Recovery-Code"
        inputMethodHints: Qt.ImhPreferUppercase | Qt.ImhNoPredictiveText
        text: root.vm.mfaCode
        onTextEdited: {
            // The model holds capitals: show them while keeping the cursor.
            const position = input.cursorPosition
            root.vm.mfaCode = input.text
            input.cursorPosition = position
        }
        onAccepted: root.send()
    }

    FormMessage {
        objectName: "errorBox"
        width: parent.width
        visible: root.vm.errorText !== ""
        text: root.vm.errorText
    }

    FormMessage {
        objectName: "noticeBox"
        width: parent.width
        visible: root.vm.noticeText !== ""
        notice: true
        text: root.vm.noticeText
    }

    Button {
        objectName: "submitButton"
        variant: "primary"
        width: parent.width
        wide: true
        visible: root.vm.showSubmit
        busy: root.vm.busy
        busyText: "Bitte warten …"
        iconName: "shieldCheck"
        text: root.vm.heading
        onClicked: root.send()
    }

    Flow {
        objectName: "accountLinks"
        visible: root.vm.showAccountLinks
        width: parent.width
        spacing: Theme.spaceXl
        // Centred as a group.
        leftPadding: Math.max(0, (width - linksWidth) / 2)
        readonly property real linksWidth: forgotLink.implicitWidth + registerLink.implicitWidth
                                           + resendLink.implicitWidth + 2 * spacing
        Button {
            id: forgotLink
            objectName: "forgotLink"
            variant: "text"
            text: "Passwort vergessen"
            onClicked: root.vm.switchMode(SignInViewModel.Forgot)
        }
        Button {
            id: registerLink
            objectName: "registerLink"
            variant: "text"
            text: "Konto erstellen"
            onClicked: root.vm.switchMode(SignInViewModel.Register)
        }
        Button {
            id: resendLink
            objectName: "resendLink"
            variant: "text"
            text: "Bestätigung erneut senden"
            onClicked: root.vm.resend()
        }
    }

    Button {
        objectName: "backToLoginButton"
        variant: "secondary"
        width: parent.width
        wide: true
        visible: root.vm.showBackToLogin
        text: "Zurück zur Anmeldung"
        onClicked: root.vm.switchMode(SignInViewModel.Login)
    }

    Item {
        objectName: "separator"
        visible: root.vm.showDemo
        width: parent.width
        height: 14
        Rectangle {
            anchors.left: parent.left
            anchors.right: orText.left
            anchors.rightMargin: Theme.spaceL
            anchors.verticalCenter: parent.verticalCenter
            height: Theme.hairline
            color: Theme.border
        }
        UiText {
            id: orText
            anchors.centerIn: parent
            text: "oder"
            color: Theme.muted2
            font.pixelSize: Theme.smallSize
        }
        Rectangle {
            anchors.left: orText.right
            anchors.leftMargin: Theme.spaceL
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            height: Theme.hairline
            color: Theme.border
        }
    }

    Button {
        objectName: "demoButton"
        variant: "secondary"
        width: parent.width
        wide: true
        visible: root.vm.showDemo
        iconName: "dashboard"
        text: "Demo öffnen"
        onClicked: root.vm.openDemo()
    }

    UiText {
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: "Der offizielle Tessivo-Server ist bereits sicher vorkonfiguriert."
        color: Theme.muted2
        font.pixelSize: Theme.smallSize
        wrapMode: Text.Wrap
    }
}
