import QtQuick
import QtQuick.Templates as T
import Tessivo
import Tessivo.App
import Tessivo.Style

// The application shell: sidebar left, the current page right (scrolling on
// its own), the toasts at the lower right above the page and above any open
// dialog with its backdrop, so that a failure raised from a dialog can be read.
Rectangle {
    id: root

    required property RootController controller
    readonly property bool compact: width <= Theme.breakpoint

    // Each page is made afresh whenever it is opened, so its own state
    // (filters, tabs, open dialogs) starts over. Only the devices page is
    // built once and kept: at thousands of devices building it costs more
    // than a frame, so its view model starts its state over itself.
    readonly property string pageDocument: controller.navigation.pageDocument
    readonly property string keptDocument: "pages/devices/DevicesPage.qml"
    readonly property bool showsKeptPage: pageDocument === keptDocument

    function openPage() {
        if (pageDocument === keptDocument) {
            pageLoader.show("", {})
            if (!keptPageLoader.item)
                keptPageLoader.setSource(Qt.resolvedUrl("../" + keptDocument), { controller: controller })
            mainArea.contentY = 0
            return
        }
        pageLoader.show(pageDocument === "" ? "" : Qt.resolvedUrl("../" + pageDocument), { controller: controller })
    }
    onPageDocumentChanged: openPage()
    Component.onCompleted: openPage()

    objectName: "appShell"
    color: Theme.bg

    // Each page's shortcut (Ctrl+1 to Ctrl+5 in the sidebar's order, Ctrl+,
    // the profile) works from any field of the shell.
    // qmllint disable unqualified
    Repeater {
        model: PageListModel {}
        Item {
            id: pageShortcut
            required property int page
            required property string shortcut
            Shortcut {
                sequence: pageShortcut.shortcut
                context: Qt.WindowShortcut
                onActivated: root.controller.navigation.navigate(pageShortcut.page)
            }
        }
    }
    // qmllint enable unqualified
    Shortcut {
        sequence: "Ctrl+F"
        context: Qt.WindowShortcut
        onActivated: root.controller.navigation.requestSearch()
    }
    Shortcut {
        sequence: "F5"
        context: Qt.WindowShortcut
        onActivated: root.controller.workspaceReload.reload()
    }

    Sidebar {
        id: sidebar
        width: root.compact ? Theme.sidebarCompact : Theme.sidebarWide
        height: parent.height
        controller: root.controller
    }

    Flickable {
        id: mainArea
        objectName: "mainArea"
        anchors.left: sidebar.right
        anchors.right: parent.right
        height: parent.height
        // Unclipped: it spans the window's height and scrolls only up and
        // down, so the window's edges already cut the page. A clipped page
        // needs its own copy of every shader program the sidebar uses, each
        // compiled once more on a first start.
        boundsBehavior: Flickable.StopAtBounds
        contentWidth: width
        contentHeight: pageContent.height

        readonly property real sidePadding: root.compact ? Theme.pagePaddingSideCompact : Theme.pagePaddingSideWide

        Item {
            id: pageContent
            width: Math.min(Theme.pageMaxWidth, mainArea.width)
            x: (mainArea.width - width) / 2
            height: Math.max(mainArea.height,
                             (root.showsKeptPage ? keptPageLoader.implicitHeight : pageLoader.implicitHeight)
                             + Theme.pagePaddingTop + Theme.pagePaddingBottom)

            DocumentLoader {
                id: pageLoader
                objectName: "pageLoader"
                x: mainArea.sidePadding
                y: Theme.pagePaddingTop
                width: pageContent.width - 2 * mainArea.sidePadding
                // The page's own height; pages that fill the view read viewportHeight.
                readonly property real viewportHeight: mainArea.height - Theme.pagePaddingTop - Theme.pagePaddingBottom
                onLoaded: mainArea.contentY = 0
            }
            // After the page loader, so that a search of the scene meets the
            // page shown first.
            Loader {
                id: keptPageLoader
                objectName: "keptPageLoader"
                x: pageLoader.x
                y: pageLoader.y
                width: pageLoader.width
                visible: root.showsKeptPage
                readonly property real viewportHeight: pageLoader.viewportHeight
            }
        }

    }

    // A popup of its own, above the dialogs: a dialog's blurred backdrop
    // covers everything else and takes the clicks outside its popup.
    T.Popup {
        objectName: "toastLayer"
        parent: T.Overlay.overlay
        z: 1000
        x: parent ? parent.width - width - 26 : 0
        y: parent ? parent.height - height - 24 : 0
        modal: false
        focus: false
        closePolicy: T.Popup.NoAutoClose
        padding: 0
        implicitWidth: contentItem.implicitWidth
        implicitHeight: contentItem.implicitHeight
        visible: root.controller.toasts.error !== "" || root.controller.toasts.message !== ""

        contentItem: Column {
            spacing: Theme.spaceM

            // Each toast is built while it has a message. The toasts refer to
            // this shell by id only.
            // qmllint disable unqualified
            Loader {
                anchors.right: parent.right
                active: root.controller.toasts.error !== ""
                sourceComponent: Toast {
                    objectName: "errorToast"
                    error: true
                    message: root.controller.toasts.error
                    onCloseRequested: root.controller.toasts.closeError()
                }
            }
            Loader {
                anchors.right: parent.right
                active: root.controller.toasts.message !== ""
                sourceComponent: Toast {
                    objectName: "toast"
                    message: root.controller.toasts.message
                    onCloseRequested: root.controller.toasts.close()
                }
            }
            // qmllint enable unqualified
        }
    }
}
