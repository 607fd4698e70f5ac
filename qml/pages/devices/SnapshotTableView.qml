import QtQuick
import Tessivo
import Tessivo.App
import Tessivo.Style

// Tab components and delegates reach the view by id; Qt 6.4's Loader cannot
// create bound components, so the linter cannot follow these ids.
// qmllint disable unqualified

// One snapshot category of the device as a table with a filter field.
Panel {
    id: root

    required property RootController controller
    required property string deviceId
    required property int category
    required property string tableKey
    property string tableTitle
    property string tableIcon: ""
    readonly property SnapshotTable viewModel: SnapshotTable {
        controller: root.controller
        deviceId: root.deviceId
        category: root.category
    }
    // Long lists scroll inside the table, so only the visible rows exist.
    readonly property int visibleRows: 12
    readonly property real columnWidth: (width - 36) / Math.max(1, viewModel.columns.length)

    objectName: "snapshotTable_" + tableKey
    title: tableTitle
    iconName: tableIcon
    subtitle: viewModel.subtitle
    headerActions: [
        InputField {
            objectName: "snapshotFilter"
            width: 190
            implicitHeight: 30
            leftPadding: 28
            placeholderText: "Filtern …"
            Accessible.name: root.tableTitle + " durchsuchen"
            onTextEdited: root.viewModel.filterText = text
            Icon { x: 9; anchors.verticalCenter: parent.verticalCenter; name: "search"; size: Theme.iconS; color: Theme.muted2 }
        },
        CsvExportButton {
            buttonName: "snapshotCsvButton"
            hasRows: root.viewModel.rows.count > 0
            exportBusy: root.controller.tableExport.busy
            onClicked: root.viewModel.exportCsv()
        }
    ]

    EmptyState {
        visible: !root.viewModel.hasData
        width: parent.width
        iconName: "package"
        title: "Keine Daten verfügbar"
        detail: "Das Modul ist deaktiviert oder hat noch keine Daten geliefert."
    }

    Column {
        visible: root.viewModel.hasData
        width: parent.width
        Row {
            x: Theme.space4xl
            height: Theme.detailHeadHeight
            Repeater {
                model: root.viewModel.heads
                delegate: UiText {
                    required property string modelData
                    width: root.columnWidth
                    height: Theme.detailHeadHeight
                    verticalAlignment: Text.AlignVCenter
                    text: modelData.toUpperCase()
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: Theme.muted2
                    font.pixelSize: Theme.tableHeadSize
                    font.weight: Theme.boldWeight
                }
            }
        }
        // The filter matches nothing: say so rather than show a bare head.
        UiText {
            objectName: "snapshotNoMatch"
            visible: rowList.count === 0
            width: parent.width
            height: visible ? 44 : 0
            verticalAlignment: Text.AlignVCenter
            horizontalAlignment: Text.AlignHCenter
            text: "Keine passenden Einträge"
            color: Theme.muted2
            font.pixelSize: Theme.captionSize
        }
        PlainList {
            id: rowList
            objectName: "snapshotRows"
            width: parent.width
            height: Math.min(contentHeight, root.visibleRows * 44)
            interactive: contentHeight > height
            clip: true
            model: root.viewModel.rows
            delegate: Item {
                id: row
                required property var cells
                required property string stateRole
                width: rowList.width
                height: Theme.detailRowHeight
                Rectangle { width: parent.width; height: Theme.hairline; color: Theme.borderSoft }
                Row {
                    x: Theme.space4xl
                    height: parent.height
                    Repeater {
                        model: row.cells
                        delegate: Item {
                            id: cell
                            required property string modelData
                            required property int index
                            readonly property bool isName: index === root.viewModel.nameColumn
                            readonly property bool isState: index === root.viewModel.statusColumn
                            width: root.columnWidth
                            height: row.height
                            Rectangle {
                                id: iconTile
                                visible: cell.isName
                                anchors.verticalCenter: parent.verticalCenter
                                width: 21
                                height: 21
                                radius: Theme.radiusS
                                color: Theme.rowIconBg
                                Icon { anchors.centerIn: parent; name: root.viewModel.rowIcon; size: Theme.iconS; color: Theme.blue }
                            }
                            Rectangle {
                                visible: cell.isState
                                anchors.verticalCenter: parent.verticalCenter
                                width: Math.min(parent.width - 8, stateText.implicitWidth + 14)
                                height: 20
                                radius: height / 2
                                color: row.stateRole === "state-running" ? Theme.greenSoft
                                     : row.stateRole === "state-stopped" ? Theme.stateStoppedBg
                                     : row.stateRole === "state-sleeping" ? Theme.stateSleepingBg : "transparent"
                            }
                            UiText {
                                id: stateText
                                objectName: cell.isState ? row.stateRole : ""
                                x: cell.isName ? 29 : cell.isState ? 7 : 0
                                width: parent.width - x - 8
                                anchors.verticalCenter: parent.verticalCenter
                                text: cell.modelData
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font.weight: cell.isName ? Theme.semiBoldWeight : Theme.regularWeight
                                color: cell.isName ? Theme.strongCellText
                                     : !cell.isState ? Theme.text
                                     : row.stateRole === "state-running" ? Theme.green
                                     : row.stateRole === "state-stopped" ? Theme.stateStoppedText
                                     : row.stateRole === "state-sleeping" ? Theme.stateSleepingText : Theme.text
                            }
                        }
                    }
                }
            }
        }
    }
}
