import QtQuick
import Tessivo
import Tessivo.App
import Tessivo.Style

// Tab components and delegates reach the view by id; Qt 6.4's Loader cannot
// create bound components, so the linter cannot follow these ids.
// qmllint disable unqualified

// The network tab: summary tiles, interface table and the receive chart.
Column {
    id: root

    required property RootController controller
    required property string deviceId
    readonly property DeviceNetworkTab viewModel: DeviceNetworkTab {
        controller: root.controller
        deviceId: root.deviceId
    }
    readonly property var columnShares: [1.2, 1, 1, 0.8, 0.8, 0.8]
    readonly property real shareSum: 5.6

    objectName: "detailNetworkTab"
    spacing: Theme.space2xl

    Row {
        id: tiles
        width: parent.width
        spacing: Theme.spaceXl
        Repeater {
            model: root.viewModel.tiles
            delegate: Panel {
                id: tile
                required property var modelData
                objectName: "networkTile_" + modelData.key
                width: (tiles.width - 2 * tiles.spacing) / 3
                implicitHeight: 74
                Row {
                    x: Theme.space3xl
                    y: 16
                    spacing: Theme.spaceXl
                    Rectangle {
                        width: 36
                        height: 36
                        radius: Theme.radiusL
                        color: Theme.greenSoft
                        Icon { anchors.centerIn: parent; name: tile.modelData.icon; size: Theme.iconL; color: Theme.green }
                    }
                    Column {
                        UiText { text: tile.modelData.label; color: Theme.muted; font.pixelSize: Theme.smallSize }
                        UiText { text: tile.modelData.valueText; font.pixelSize: Theme.tileFigureSize; font.weight: Theme.boldWeight }
                    }
                }
            }
        }
    }

    Panel {
        width: parent.width
        title: "Netzwerkschnittstellen"
        subtitle: "Vom Agenten erfasste Schnittstellen und übertragene Daten"
        iconName: "network"
        headerActions: CsvExportButton {
            buttonName: "networkCsvButton"
            hasRows: root.viewModel.interfaces.count > 0
            exportBusy: root.controller.tableExport.busy
            onClicked: root.viewModel.exportCsv()
        }

        EmptyState {
            visible: root.viewModel.interfaces.count === 0
            width: parent.width
            iconName: "network"
            title: "Keine Netzwerkdaten verfügbar"
            detail: "Der Agent hat noch keine Netzwerkschnittstellen gemeldet."
        }
        Column {
            visible: root.viewModel.interfaces.count > 0
            width: parent.width
            Row {
                x: Theme.space4xl
                height: Theme.detailHeadHeight
                Repeater {
                    model: ["Schnittstelle", "Adresse", "Geschwindigkeit", "Empfangen gesamt", "Gesendet gesamt", "Status"]
                    delegate: UiText {
                        required property string modelData
                        required property int index
                        width: (root.width - 36) * root.columnShares[index] / root.shareSum
                        height: Theme.detailHeadHeight
                        verticalAlignment: Text.AlignVCenter
                        text: modelData.toUpperCase()
                        color: Theme.muted2
                        font.pixelSize: Theme.tableHeadSize
                        font.weight: Theme.boldWeight
                    }
                }
            }
            PlainList {
                objectName: "interfaceList"
                width: parent.width
                height: contentHeight
                interactive: false
                model: root.viewModel.interfaces
                delegate: Item {
                    id: iface
                    required property string name
                    required property string address
                    required property string speed
                    required property string receivedText
                    required property string transmittedText
                    required property string statusText
                    required property bool healthy
                    readonly property var cells: [name, address, speed, receivedText, transmittedText]
                    width: ListView.view.width
                    height: Theme.detailRowHeight
                    Rectangle { width: parent.width; height: Theme.hairline; color: Theme.borderSoft }
                    Row {
                        x: Theme.space4xl
                        height: parent.height
                        Repeater {
                            model: iface.cells
                            delegate: Row {
                                required property string modelData
                                required property int index
                                width: (root.width - 36) * root.columnShares[index] / root.shareSum
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: Theme.spaceS
                                Icon { visible: parent.index === 0; name: "network"; size: Theme.iconS; color: Theme.blue }
                                UiText {
                                    text: parent.modelData
                                    textFormat: Text.PlainText
                                    font.weight: parent.index === 0 ? Theme.semiBoldWeight : Theme.regularWeight
                                }
                            }
                        }
                        Row {
                            objectName: "interfaceStatus"
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: Theme.spaceS
                            Rectangle {
                                anchors.verticalCenter: parent.verticalCenter
                                width: 6
                                height: 6
                                radius: width / 2
                                color: iface.healthy ? Theme.green : Theme.muted2
                                SequentialAnimation on opacity {
                                    running: iface.healthy
                                    loops: Animation.Infinite
                                    NumberAnimation { to: 0.35; duration: 900 }
                                    NumberAnimation { to: 1; duration: 900 }
                                }
                            }
                            UiText { text: iface.statusText; color: iface.healthy ? Theme.green : Theme.muted }
                        }
                    }
                }
            }
        }
    }

    Panel {
        width: parent.width
        title: "Netzwerkaktivität"
        subtitle: "Empfangsrate der letzten zwei Stunden"
        iconName: "signal"
        headerActions: Column {
            UiText { anchors.right: parent.right; text: "Aktuell"; color: Theme.muted2; font.pixelSize: Theme.captionSize }
            UiText { anchors.right: parent.right; text: root.viewModel.receiveRateText; font.pixelSize: Theme.tileFigureSize; font.weight: Theme.boldWeight }
        }
        DetailChart {
            x: Theme.space4xl
            y: 18
            width: parent.width - 36
            height: Theme.chartHeightL
            chartHeight: Theme.chartHeightL
            series: root.viewModel.receiveSeries
            figure: "storage"
            unit: "bytes_per_second"
            label: "Netzwerkaktivität"
        }
        Item { width: Theme.hairline; height: Theme.chartHeightL + 2 * Theme.space4xl }
    }
}
