import QtQuick
import QtQuick.Templates as T
import Tessivo
import Tessivo.App
import Tessivo.Style

// The one application window. Which screen it shows is the controller's
// decision: sign-in, organisation creation, the first load, or the shell.
// The window of the control templates: a content item apart from the popup
// layer, which the dialogs' blurred backdrop copies; no style module needed.
T.ApplicationWindow {
    id: window

    required property RootController controller
    // The first screen when the host made it before this window: the window's
    // graphics set-up runs on a second core meanwhile.
    property Item firstScreen: null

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
        openScreen()
    }

    readonly property int screen: controller.session.screen
    readonly property string screenDocument: controller.screenDocument

    // Each screen is made afresh whenever it is shown; a screen already
    // standing stays.
    function openScreen() {
        if (firstScreen) {
            screenLoader.adopt(Qt.resolvedUrl(screenDocument), firstScreen)
            firstScreen = null
        }
        screenLoader.show(Qt.resolvedUrl(screenDocument), controller.screenProperties())
    }
    onScreenDocumentChanged: openScreen()

    DocumentLoader {
        id: screenLoader
        objectName: "screenLoader"
        anchors.fill: parent
        focus: window.screen !== Session.Loading
        // Hidden, and so without input, while the loading screen stands.
        visible: window.screen !== Session.Loading
    }

    // A link handed over while the sign-in screen stands: a fresh screen,
    // whose mode follows the new address.
    Connections {
        target: window.controller.session
        function onLinkOpened() {
            screenLoader.show("", {})
            window.openScreen()
        }
    }

    Loader {
        objectName: "loadingLoader"
        anchors.fill: parent
        active: window.screen === Session.Loading
        focus: active
        sourceComponent: loadingComponent
    }

    // Qt 6.4's Loader cannot create bound components, so the linter cannot
    // follow `window` into this one; it is this window.
    // qmllint disable unqualified
    Component {
        id: loadingComponent
        LoadingScreen {
            done: window.controller.session.loadingDone
            started: window.controller.session.loadingStarted
        }
    }
    // qmllint enable unqualified
}
