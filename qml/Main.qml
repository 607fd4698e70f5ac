import QtQuick
import QtQuick.Controls
import Tessivo
import Tessivo.Style

// The one application window. Which screen it shows is the controller's
// decision: sign-in, organisation creation, the first load, or the shell.
ApplicationWindow {
    id: window

    required property var controller

    objectName: "mainWindow"
    title: "Tessivo Control"
    width: 1440
    height: 900
    minimumWidth: 1120
    minimumHeight: 720
    visible: true
    color: Theme.bg
    font.family: Theme.fontFamily
    font.pixelSize: Theme.bodySize

    Component.onCompleted: {
        // Centred on its screen.
        x = Screen.virtualX + Math.max(0, (Screen.width - width) / 2)
        y = Screen.virtualY + Math.max(0, (Screen.height - height) / 2)
    }

    Loader {
        id: screenLoader
        objectName: "screenLoader"
        anchors.fill: parent
        focus: true
        readonly property string screen: window.controller ? window.controller.screen : "signIn"
        // Each screen is made afresh whenever it is shown.
        sourceComponent: screen === "shell" ? shellComponent
                       : screen === "createOrganization" ? setupComponent
                       : screen === "loading" ? loadingComponent
                       : signInComponent
    }

    Component {
        id: signInComponent
        SignInScreen { controller: window.controller }
    }
    Component {
        id: setupComponent
        OrganizationSetupScreen { controller: window.controller }
    }
    Component {
        id: loadingComponent
        LoadingScreen {
            done: window.controller ? window.controller.loadingDone : 0
            started: window.controller ? window.controller.loadingStarted : 0
        }
    }
    Component {
        id: shellComponent
        AppShell { controller: window.controller }
    }
}
