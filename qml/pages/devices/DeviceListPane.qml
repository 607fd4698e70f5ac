pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import Tessivo
import Tessivo.App
import Tessivo.Style

// The inventory: title, search, the connection filter and the visible list.
Column {
    id: root

    required property DevicesViewModel viewModel

    spacing: Theme.spaceXl

    Item {
        width: parent.width
        height: titleColumn.implicitHeight
        Column {
            id: titleColumn
            spacing: Theme.lineGap
            UiText { text: "INVENTAR"; color: Theme.blue; font.pixelSize: Theme.eyebrowSize; font.weight: Theme.boldWeight; font.letterSpacing: Theme.eyebrowSpacing }
            UiText {
                text: "Geräte"
                font.pixelSize: Theme.panelTitleSize
                font.weight: Theme.boldWeight
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
        }
        CsvExportButton {
            buttonName: "devicesCsvButton"
            anchors.right: createCode.visible ? createCode.left : parent.right
            anchors.rightMargin: createCode.visible ? 8 : 0
            anchors.verticalCenter: parent.verticalCenter
            hasRows: list.count > 0
            exportBusy: root.viewModel.controller?.tableExport.busy ?? false
            onClicked: root.viewModel.exportCsv()
        }
        IconButton {
            id: createCode
            objectName: "createCodeButton"
            visible: root.viewModel.mayEnroll
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            iconName: "plus"
            label: "Registrierungscode erstellen"
            Tip {
                shown: createCode.hovered
                text: createCode.label
            }
            onClicked: root.viewModel.registration.show()
        }
    }

    SearchFocus { navigation: root.viewModel.controller.navigation; field: deviceSearch }
    InputField {
        id: deviceSearch
        objectName: "deviceSearch"
        width: parent.width
        placeholderText: "Gerät suchen …"
        leftPadding: 32
        Accessible.name: "Geräte suchen"
        text: root.viewModel.search
        onTextEdited: root.viewModel.search = text
        Icon { name: "search"; size: Theme.iconM; color: Theme.muted2; x: 11; anchors.verticalCenter: parent.verticalCenter }
    }

    Row {
        spacing: Theme.spaceS
        Repeater {
            model: [
                { filter: DeviceList.All, key: "all", label: "Alle", count: root.viewModel.countAll },
                { filter: DeviceList.Online, key: "online", label: "Online", count: root.viewModel.countOnline },
                { filter: DeviceList.Offline, key: "offline", label: "Offline", count: root.viewModel.countOffline }
            ]
            Button {
                required property var modelData
                objectName: "filter_" + modelData.key
                variant: "small"
                active: root.viewModel.filter === modelData.filter
                text: modelData.label + " " + modelData.count
                Accessible.name: modelData.label + ", " + modelData.count + " Geräte"
                onClicked: root.viewModel.filter = modelData.filter
            }
        }
    }

    PlainList {
        id: list
        objectName: "deviceList"
        width: parent.width
        height: root.height - y
        clip: true
        spacing: Theme.spaceXs
        reuseItems: true
        boundsBehavior: Flickable.StopAtBounds
        model: root.viewModel.selection.rows
        T.ScrollBar.vertical: ScrollBar {}
        // The chosen entry is brought into view, wherever down the list
        // it was picked, whenever the page starts over.
        function showChosen() {
            const at = root.viewModel.visibleDevices.rowOf(root.viewModel.shownDeviceId)
            if (at >= 0)
                positionViewAtIndex(at, ListView.Contain)
        }
        Component.onCompleted: showChosen()
        Connections {
            target: root.viewModel
            function onStartedOver() { list.showChosen() }
        }
        delegate: DeviceListEntry {
            width: ListView.view.width
            onClicked: root.viewModel.select(id)
            onSelectionAsked: (key, modifiers) => root.viewModel.selection.activate(key, modifiers)
        }

        UiText {
            objectName: "noMatchingDevices"
            visible: list.count === 0
            width: parent.width
            topPadding: Theme.spaceXl
            horizontalAlignment: Text.AlignHCenter
            text: "Keine passenden Geräte"
            color: Theme.muted2
            font.pixelSize: Theme.captionSize
        }
    }
}
