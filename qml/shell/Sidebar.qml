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
    readonly property SidebarViewModel viewModel: SidebarViewModel { controller: root.controller }

    objectName: "sidebar"
    color: Theme.sidebarBg

    Rectangle {
        anchors.right: parent.right
        width: Theme.hairline
        height: parent.height
        color: Theme.borderSoft
    }

    Item {
        anchors.fill: parent
        anchors.leftMargin: Theme.space2xl
        anchors.rightMargin: 14 + 1
        anchors.topMargin: Theme.space5xl
        anchors.bottomMargin: Theme.space3xl

        // Brand
        Item {
            id: brand
            width: parent.width
            height: 52
            BrandMark {
                id: mark
                x: Theme.spaceXs
                anchors.verticalCenter: parent.verticalCenter
            }
            Column {
                anchors.left: mark.right
                anchors.leftMargin: Theme.spaceL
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
                leftPadding: Theme.spaceXl
                bottomPadding: Theme.spaceM
                text: "ARBEITSBEREICH"
                color: Theme.navLabel
                font.pixelSize: Theme.navLabelSize
                font.weight: Theme.extraBoldWeight
                font.letterSpacing: 1.3
            }

            Repeater {
                model: root.viewModel.pages
                NavButton {
                    required property int page
                    required property string key
                    required property string label
                    required property string pageIcon
                    required property string shortcutText
                    required active
                    required badgeCount
                    objectName: "nav_" + key
                    width: navigation.width
                    text: label
                    iconName: pageIcon
                    shortcut: shortcutText
                    onClicked: root.viewModel.open(page)
                }
            }
        }

        // The foot: switcher, connection block, profile card.
        Column {
            anchors.bottom: parent.bottom
            width: parent.width
            spacing: Theme.spaceXl

            // Built only for a member of two organisations or more.
            Loader {
                width: parent.width
                active: root.viewModel.switcherVisible
                Component.onCompleted: setSource(Qt.resolvedUrl("OrganizationSwitcher.qml"), { viewModel: root.viewModel })
            }

            ConnectionBlock {
                width: parent.width
                connection: root.controller.live.connection
            }

            ProfileCard {
                objectName: "profileCard"
                width: parent.width
                initials: root.viewModel.initials
                displayName: root.viewModel.displayName
                email: root.viewModel.email
                onClicked: root.viewModel.openProfile()
            }
        }
    }
}
