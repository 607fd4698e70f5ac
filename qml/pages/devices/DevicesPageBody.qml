import QtQuick
import Tessivo
import Tessivo.App
import Tessivo.Style

// List pane, detail pane and the registration dialog.
Item {
    id: root

    required property RootController controller
    required property RowSelection selection
    readonly property DevicesViewModel viewModel: DevicesViewModel { controller: root.controller; selection: root.selection }

    implicitHeight: root.viewModel.hasDevices ? panes.height : emptyPage.implicitHeight

    Column {
        id: emptyPage
        visible: !root.viewModel.hasDevices
        width: parent.width
        spacing: Theme.space3xl

        EmptyState {
            objectName: "devicesEmpty"
            width: parent.width
            iconName: "monitor"
            title: "Keine Geräte vorhanden"
            detail: "Registrieren Sie zuerst einen Tessivo Agenten."
        }
        Button {
            objectName: "addDeviceButton"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.viewModel.mayEnroll
            variant: "primary"
            iconName: "plus"
            text: "Gerät hinzufügen"
            Accessible.name: "Gerät hinzufügen"
            onClicked: root.viewModel.registration.show()
        }
    }

    Row {
        id: panes
        visible: root.viewModel.hasDevices
        width: parent.width
        // The list scrolls on its own beside the detail pane.
        height: Math.max(600, detailColumn.implicitHeight)
        spacing: Theme.space4xl

        DeviceListPane {
            id: listPane
            width: 280
            height: parent.height
            viewModel: root.viewModel
        }

        Column {
            id: detailColumn
            width: parent.width - listPane.width - parent.spacing
            spacing: Theme.space3xl

            DeviceHeader {
                width: parent.width
                viewModel: root.viewModel
            }
            DeviceDetail {
                width: parent.width
                controller: root.controller
                deviceId: root.viewModel.shownDeviceId
                tab: root.viewModel.tab
                keepsOwnTab: false
                onTabChosen: chosen => root.viewModel.tab = chosen
            }
        }
    }

    // Made afresh with each dialog model, so that the dialog starts over
    // with the page's state.
    Repeater {
        model: [root.viewModel.registration]
        Item {
            id: dialogHolder
            required property RegistrationDialogModel modelData
            RegistrationDialog {
                registration: dialogHolder.modelData
            }
        }
    }
}
