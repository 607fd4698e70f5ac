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
        // One lean item per shown cell, over the view model's table of cells:
        // only the name and status cells add their icon or pill.
        TableView {
            id: rowList
            objectName: "snapshotRows"
            // The shown rows, as the filter left them.
            readonly property int count: rows
            width: parent.width
            height: Math.min(rows, root.visibleRows) * Theme.detailRowHeight
            leftMargin: Theme.space4xl
            interactive: rows > root.visibleRows
            flickableDirection: Flickable.VerticalFlick
            clip: true
            model: root.viewModel.cells
            columnWidthProvider: () => root.columnWidth
            rowHeightProvider: () => Theme.detailRowHeight
            Connections {
                target: root
                function onColumnWidthChanged() { rowList.forceLayout() }
            }

            // A long list is one stop of the Tab chain and scrolls by keys.
            activeFocusOnTab: interactive
            Accessible.role: Accessible.Table
            Accessible.name: root.tableTitle
            Keys.onPressed: event => {
                const page = root.visibleRows - 1
                const steps = event.key === Qt.Key_Down ? 1 : event.key === Qt.Key_Up ? -1
                            : event.key === Qt.Key_PageDown ? page : event.key === Qt.Key_PageUp ? -page
                            : event.key === Qt.Key_End ? rows : event.key === Qt.Key_Home ? -rows : 0
                event.accepted = steps !== 0
                if (steps !== 0)
                    contentY = Math.max(originY, Math.min(originY + contentHeight - height,
                                                          contentY + steps * Theme.detailRowHeight))
            }
            // On the view itself, not on the rows that scroll in it.
            FocusRing { parent: rowList; shown: rowList.activeFocus; controlRadius: 0; anchors.margins: 2 }

            delegate: UiText {
                id: cell
                required property string display
                required property string head
                required property int kind
                required property string stateRole
                required property int column
                readonly property bool isName: kind === SnapshotCells.Name
                readonly property bool isState: kind === SnapshotCells.State
                // Cells kept aside for reuse stay in the scene, undrawn: out
                // of the accessible tree until a row takes them again.
                property bool pooled: false

                objectName: isState ? stateRole : ""
                leftPadding: isName ? 29 : isState ? 7 : 0
                rightPadding: 8
                verticalAlignment: Text.AlignVCenter
                text: display
                elide: Text.ElideRight
                font.weight: isName ? Theme.semiBoldWeight : Theme.regularWeight
                color: isName ? Theme.strongCellText
                     : !isState ? Theme.text
                     : stateRole === "state-running" ? Theme.green
                     : stateRole === "state-stopped" ? Theme.stateStoppedText
                     : stateRole === "state-sleeping" ? Theme.stateSleepingText : Theme.text
                // A cell is read with its column's name.
                Accessible.name: head + ": " + display
                Accessible.ignored: pooled
                TableView.onPooled: pooled = true
                TableView.onReused: pooled = false

                // The row's top line, over the table's margins at its ends.
                Rectangle {
                    x: cell.column === 0 ? -Theme.space4xl : 0
                    width: parent.width + Theme.space4xl * ((cell.column === 0 ? 1 : 0)
                                                             + (cell.column === rowList.columns - 1 ? 1 : 0))
                    height: Theme.hairline
                    color: Theme.borderSoft
                }
                // Placed, not anchored: anchors would add an object to every cell.
                Rectangle {
                    visible: cell.isState
                    z: -1
                    y: Math.floor((cell.height - height) / 2)
                    width: Math.min(parent.width - 8, cell.implicitWidth - cell.leftPadding - cell.rightPadding + 14)
                    height: 20
                    radius: height / 2
                    color: cell.stateRole === "state-running" ? Theme.greenSoft
                         : cell.stateRole === "state-stopped" ? Theme.stateStoppedBg
                         : cell.stateRole === "state-sleeping" ? Theme.stateSleepingBg : "transparent"
                }
                Loader {
                    y: Math.floor((cell.height - height) / 2)
                    sourceComponent: cell.isName ? iconTile : null
                }
            }
        }
    }

    Component {
        id: iconTile
        Rectangle {
            width: 21
            height: 21
            radius: Theme.radiusS
            color: Theme.rowIconBg
            Icon { anchors.centerIn: parent; name: root.viewModel.rowIcon; size: Theme.iconS; color: Theme.blue }
        }
    }
}
