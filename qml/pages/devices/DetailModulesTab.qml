import QtQuick
import Tessivo
import Tessivo.App
import Tessivo.Style

// Tab components and delegates reach the view by id; Qt 6.4's Loader cannot
// create bound components, so the linter cannot follow these ids.
// qmllint disable unqualified

// The modules tab: modules grouped by category, each with its switch.
Column {
    id: root

    required property RootController controller
    required property string deviceId
    readonly property DeviceModulesTab viewModel: DeviceModulesTab {
        controller: root.controller
        deviceId: root.deviceId
    }

    objectName: "detailModulesTab"
    spacing: Theme.space3xl

    PageHeader {
        width: parent.width
        titleSize: Theme.deviceTitleSize
        title: "Module"
        detail: "Steuern Sie, welche Daten der Agent auf diesem Gerät erfasst."
        Row {
            spacing: Theme.spaceS
            Icon { name: "shieldCheck"; size: Theme.iconM; color: Theme.green }
            UiText { text: "Änderungen werden sicher an den Agenten übertragen"; color: Theme.muted; font.pixelSize: Theme.captionSize }
        }
    }

    EmptyState {
        visible: root.viewModel.modules.count === 0
        width: parent.width
        iconName: "layers"
        title: "Keine Module verfügbar"
        detail: "Für dieses Gerät sind keine Module gemeldet."
    }

    PlainList {
        id: list
        objectName: "moduleList"
        visible: count > 0
        width: parent.width
        height: contentHeight
        interactive: false
        model: root.viewModel.modules
        section.property: "groupTitle"
        section.delegate: UiText {
            required property string section
            topPadding: Theme.space2xl
            bottomPadding: Theme.spaceM
            text: section.toUpperCase()
            textFormat: Text.PlainText
            color: Theme.muted2
            font.pixelSize: Theme.tableHeadSize
            font.weight: Theme.boldWeight
        }
        delegate: Rectangle {
            id: entry
            required property string key
            required property string name
            required property string description
            required property string privacyText
            required property string icon
            required property bool enabled
            required property string switchLabel
            required property bool pending
            width: list.width
            height: Theme.listRowHeight
            color: Theme.surface
            border.color: Theme.borderSoft
            radius: Theme.radius
            Row {
                x: Theme.space2xl
                anchors.verticalCenter: parent.verticalCenter
                spacing: Theme.spaceXl
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 30
                    height: 30
                    radius: Theme.radiusM
                    color: Theme.rowIconBg
                    Icon { anchors.centerIn: parent; name: entry.icon; size: Theme.iconL; color: Theme.blue }
                }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: Theme.spaceXxs
                    UiText { text: entry.name; textFormat: Text.PlainText; font.weight: Theme.boldWeight }
                    UiText { text: entry.description; textFormat: Text.PlainText; color: Theme.muted; font.pixelSize: Theme.smallSize }
                    UiText { text: entry.privacyText; textFormat: Text.PlainText; color: Theme.muted2; font.pixelSize: Theme.captionSize }
                }
            }
            Toggle {
                objectName: "moduleSwitch_" + entry.key
                anchors.right: parent.right
                anchors.rightMargin: Theme.space3xl
                anchors.verticalCenter: parent.verticalCenter
                // Shows only the Workspace's state: a click asks, it does not flip.
                checkable: false
                checked: entry.enabled
                enabled: !entry.pending
                label: entry.switchLabel
                onClicked: root.viewModel.toggle(entry.key)
            }
        }
    }
}
