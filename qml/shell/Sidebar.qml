pragma ComponentBehavior: Bound

import QtQuick
import Tessivo
import Tessivo.App
import Tessivo.Style

// The left column of the shell: brand, main navigation (with the open-alert
// badge on "Ereignisse"), organisation switcher, connection block and the
// profile card.
Rectangle {
    id: root

    required property RootController controller
    readonly property int page: controller.navigation.page

    objectName: "sidebar"
    color: Theme.sidebarBg

    Rectangle {
        anchors.right: parent.right
        width: 1
        height: parent.height
        color: Theme.borderSoft
    }

    Item {
        anchors.fill: parent
        anchors.leftMargin: 14
        anchors.rightMargin: 14 + 1
        anchors.topMargin: 20
        anchors.bottomMargin: 16

        // Brand
        Item {
            id: brand
            width: parent.width
            height: 52
            BrandMark {
                id: mark
                x: 4
                anchors.verticalCenter: parent.verticalCenter
            }
            Column {
                anchors.left: mark.right
                anchors.leftMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                spacing: 1
                UiText { text: "Tessivo"; font.pixelSize: Theme.wordmarkSize; font.weight: Theme.boldWeight }
                UiText {
                    text: "CONTROL"
                    color: Theme.muted2
                    font.pixelSize: Theme.captionSize
                    font.weight: Theme.extraBoldWeight
                    font.letterSpacing: 2.3
                }
            }
        }

        // Main navigation
        Column {
            id: navigation
            objectName: "mainNavigation"
            anchors.top: brand.bottom
            anchors.topMargin: 22
            width: parent.width
            spacing: 3
            Accessible.role: Accessible.List
            Accessible.name: "Hauptnavigation"

            UiText {
                leftPadding: 12
                bottomPadding: 8
                text: "ARBEITSBEREICH"
                color: Theme.navLabel
                font.pixelSize: Theme.navLabelSize
                font.weight: Theme.extraBoldWeight
                font.letterSpacing: 1.3
            }

            Repeater {
                model: PageListModel { sidebarOnly: true }
                NavButton {
                    required property int page
                    required property string key
                    required property string label
                    required property string pageIcon
                    required property string shortcutText
                    objectName: "nav_" + key
                    width: navigation.width
                    text: label
                    iconName: pageIcon
                    shortcut: shortcutText
                    active: root.page === page
                    badgeCount: page === Pages.Alerts ? root.controller.workspace.openAlertCount : 0
                    onClicked: root.controller.navigation.navigate(page)
                }
            }
        }

        // The foot: switcher, connection block, profile card.
        Column {
            anchors.bottom: parent.bottom
            width: parent.width
            spacing: 12

            // Built only for a member of two organisations or more.
            Loader {
                width: parent.width
                active: root.controller.workspace.organizationSwitcherVisible
                Component.onCompleted: setSource(Qt.resolvedUrl("OrganizationSwitcher.qml"), { controller: root.controller })
            }

            ConnectionBlock {
                width: parent.width
                connection: root.controller.live.connection
            }

            ProfileCard {
                objectName: "profileCard"
                width: parent.width
                initials: root.controller.workspace.userInitials
                displayName: root.controller.workspace.userDisplayName
                email: root.controller.workspace.userEmail
                onClicked: root.controller.navigation.navigate(Pages.Profile)
            }
        }
    }
}
