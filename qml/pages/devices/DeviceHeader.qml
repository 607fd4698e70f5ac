import QtQuick
import Tessivo
import Tessivo.App
import Tessivo.Style

// The shown device: platform, name, system line, status and settings.
Item {
    id: root

    required property DevicesViewModel viewModel

    implicitHeight: Math.max(texts.implicitHeight, 48)

    PlatformIcon {
        id: icon
        anchors.verticalCenter: parent.verticalCenter
        platform: root.viewModel.shownPlatform
    }
    Column {
        id: texts
        anchors.left: icon.right
        anchors.leftMargin: Theme.space2xl
        anchors.right: actions.left
        anchors.rightMargin: Theme.spaceXl
        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.lineGap
        UiText {
            text: root.viewModel.shownEyebrow.toUpperCase()
            color: Theme.blue
            font.pixelSize: Theme.eyebrowSize
            font.weight: Theme.boldWeight
            font.letterSpacing: Theme.eyebrowSpacing
        }
        UiText {
            objectName: "shownDeviceName"
            width: parent.width
            text: root.viewModel.shownName
            elide: Text.ElideRight
            font.pixelSize: Theme.deviceTitleSize
            font.weight: Theme.boldWeight
        }
        UiText {
            width: parent.width
            text: root.viewModel.shownSystemLine
            elide: Text.ElideRight
            color: Theme.muted
            font.pixelSize: Theme.captionSize
        }
    }
    Row {
        id: actions
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.spaceL
        StatusPill {
            anchors.verticalCenter: parent.verticalCenter
            status: root.viewModel.shownStatus
        }
        IconButton {
            id: settingsButton
            objectName: "deviceSettingsButton"
            iconName: "settings"
            label: "Geräteeinstellungen"
            Tip {
                shown: settingsButton.hovered
                text: "Module des Geräts einstellen"
            }
            onClicked: root.viewModel.openSettings()
        }
    }
}
