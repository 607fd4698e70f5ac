pragma ComponentBehavior: Bound

import QtQuick
import Tessivo
import Tessivo.App
import Tessivo.Style

// "Geräte": the first five devices with their load; a row opens the device.
Panel {
    id: root

    required property RootController controller
    required property OverviewViewModel viewModel
    readonly property var columnWidths: {
        const rest = width - 36 - 30
        return [rest * 0.34, rest * 0.18, rest * 0.16, rest * 0.16, rest * 0.16]
    }

    objectName: "overviewDevices"
    title: "Geräte"
    subtitle: "Aktueller Zustand Ihrer Infrastruktur"
    iconName: "monitor"

    headerActions: Button {
        objectName: "allDevicesButton"
        visible: root.viewModel.firstDeviceId !== ""
        variant: "text"
        text: "Alle Geräte"
        trailingIconName: "chevronRight"
        Accessible.name: "Alle Geräte"
        onClicked: root.controller.navigation.openDevice(root.viewModel.firstDeviceId)
    }

    Column {
        width: root.width

        Row {
            leftPadding: Theme.space4xl
            height: 32
            Repeater {
                model: ["Gerät", "Status", "CPU", "RAM", "Speicher"]
                UiText {
                    required property string modelData
                    required property int index
                    width: root.columnWidths[index]
                    anchors.verticalCenter: parent.verticalCenter
                    text: modelData
                    color: Theme.muted2
                    font.pixelSize: Theme.tableHeadSize
                    font.weight: Theme.semiBoldWeight
                }
            }
        }

        PlainList {
            objectName: "overviewDeviceList"
            width: parent.width
            height: contentHeight
            interactive: false
            model: root.viewModel.deviceRows
            delegate: OverviewDeviceRow {
                required property string id
                objectName: "overviewDevice_" + id
                width: ListView.view.width
                columnWidths: root.columnWidths
                onClicked: root.controller.navigation.openDevice(id)
            }
        }

        EmptyState {
            visible: root.viewModel.devicesTotal === 0
            width: parent.width
            iconName: "monitor"
            title: "Keine Geräte vorhanden"
            detail: "Registrieren Sie zuerst einen Tessivo Agenten."
        }
    }
}
