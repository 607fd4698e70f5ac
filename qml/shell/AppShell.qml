import QtQuick
import Tessivo
import Tessivo.Style

// The application shell: sidebar left, the current page right (scrolling on
// its own), the toasts at the lower right above the page.
Rectangle {
    id: root

    property var controller: null
    readonly property string page: controller ? controller.page : "overview"
    readonly property bool compact: width <= Theme.breakpoint

    readonly property var pageFiles: ({
        overview: "OverviewPage.qml",
        devices: "DevicesPage.qml",
        alerts: "AlertsPage.qml",
        actions: "ActionsPage.qml",
        reports: "ReportsPage.qml",
        profile: "ProfilePage.qml"
    })

    objectName: "appShell"
    color: Theme.bg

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
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        contentWidth: width
        contentHeight: pageContent.height

        readonly property real sidePadding: root.compact ? Theme.pagePaddingSideCompact : Theme.pagePaddingSideWide

        Item {
            id: pageContent
            width: Math.min(Theme.pageMaxWidth, mainArea.width)
            x: (mainArea.width - width) / 2
            height: Math.max(mainArea.height,
                             pageLoader.implicitHeight + Theme.pagePaddingTop + Theme.pagePaddingBottom)

            Loader {
                id: pageLoader
                objectName: "pageLoader"
                x: mainArea.sidePadding
                y: Theme.pagePaddingTop
                width: pageContent.width - 2 * mainArea.sidePadding
                // The page's own height; pages that fill the view read viewportHeight.
                readonly property real viewportHeight: mainArea.height - Theme.pagePaddingTop - Theme.pagePaddingBottom
                source: root.pageFiles[root.page] !== undefined ? "../pages/" + root.pageFiles[root.page] : ""
                onLoaded: {
                    item.controller = Qt.binding(() => root.controller)
                    mainArea.contentY = 0
                }
            }
        }

    }

    Column {
        anchors.right: parent.right
        anchors.rightMargin: 26
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24
        spacing: 8

        Toast {
            objectName: "errorToast"
            anchors.right: parent.right
            error: true
            message: root.controller ? root.controller.errorToast : ""
            onCloseRequested: root.controller.closeErrorToast()
        }
        Toast {
            objectName: "toast"
            anchors.right: parent.right
            message: root.controller ? root.controller.toast : ""
            onCloseRequested: root.controller.closeToast()
        }
    }
}
