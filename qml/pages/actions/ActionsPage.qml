pragma ComponentBehavior: Bound

import QtQuick
import Tessivo
import Tessivo.App
import Tessivo.Style

// The remote actions page: counters, the history with its filter, approval
// and cancellation on the rows, and the request dialog.
Column {
    id: root

    required property RootController controller
    readonly property ActionsViewModel viewModel: ActionsViewModel { controller: root.controller }

    objectName: "actionsPage"
    spacing: Theme.headerGap
    Keys.onEscapePressed: event => {
        event.accepted = root.viewModel.selection.count > 0
        root.viewModel.selection.clear()
    }

    PageHeader {
        width: parent.width
        eyebrow: "Sichere Fernverwaltung"
        title: "Aktionen"
        detail: "Definierte Wartungsaufgaben freigeben, ausführen und lückenlos nachvollziehen."
        HoverTip {
            tip: root.viewModel.hasDevices ? "" : "Keine Geräte vorhanden"
            Button {
                objectName: "requestActionButton"
                variant: "primary"
                iconName: "play"
                text: " Aktion anfordern"
                enabled: root.viewModel.hasDevices
                onClicked: requestDialog.open()
            }
        }
    }

    Grid {
        objectName: "actionStats"
        width: parent.width
        columns: Window.width > Theme.breakpoint ? 4 : 2
        spacing: Theme.space2xl
        readonly property real tileWidth: (width - (columns - 1) * spacing) / columns
        CounterTile {
            objectName: "actionsPending"
            width: parent.tileWidth
            iconName: "shieldCheck"; tone: "orange"
            figure: root.viewModel.pendingApprovalCount; caption: "Warten auf zweite Freigabe"
        }
        CounterTile {
            objectName: "actionsActive"
            width: parent.tileWidth
            iconName: "pulse"; tone: "blue"
            figure: root.viewModel.activeCount; caption: "Geplant oder in Ausführung"
        }
        CounterTile {
            objectName: "actionsSucceeded"
            width: parent.tileWidth
            iconName: "checkCircle"; tone: "green"
            figure: root.viewModel.succeededCount; caption: "Erfolgreich abgeschlossen"
        }
        CounterTile {
            width: parent.tileWidth
            iconName: "clock"; tone: "grey"
            figure: "5 Min."; caption: "Standard-Gültigkeitsfenster"
        }
    }

    Panel {
        width: parent.width

        Column {
            width: parent.width

            Item {
                width: parent.width
                height: Theme.toolbarHeight
                SearchFocus { navigation: root.controller.navigation; field: actionFilter }
                SegmentedFilter {
                    id: actionFilter
                    objectName: "actionsFilter"
                    x: Theme.space3xl
                    anchors.verticalCenter: parent.verticalCenter
                    current: root.viewModel.filter
                    options: [{ value: ActionCatalogue.All, key: "all", label: "Alle" },
                              { value: ActionCatalogue.Active, key: "active", label: "Aktiv" },
                              { value: ActionCatalogue.Approval, key: "approval", label: "Freigaben" },
                              { value: ActionCatalogue.Completed, key: "completed", label: "Abgeschlossen" }]
                    onChosen: value => root.viewModel.filter = value
                }
                Row {
                    anchors.right: parent.right
                    anchors.rightMargin: Theme.space3xl
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: Theme.spaceS
                    Icon { name: "shieldCheck"; size: Theme.iconM; color: Theme.green; anchors.verticalCenter: parent.verticalCenter }
                    UiText {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Signiert · zeitlich begrenzt · protokolliert"
                        color: Theme.muted
                        font.pixelSize: Theme.smallSize
                    }
                    Item { width: 8; height: Theme.hairline }
                    CsvExportButton {
                        buttonName: "actionsCsvButton"
                        anchors.verticalCenter: parent.verticalCenter
                        hasRows: list.count > 0
                        exportBusy: root.controller.tableExport.busy
                        onClicked: root.viewModel.exportCsv()
                    }
                }
            }

            SelectionBar {
                x: Theme.space3xl
                width: parent.width - 32
                bottomPadding: Theme.spaceL
                namePrefix: "actions"
                selection: root.viewModel.selection
                exportBusy: root.controller.tableExport.busy
                onExportSelected: root.viewModel.exportSelectedCsv()
                Button {
                    objectName: "approveSelected"
                    variant: "small"
                    iconName: "shieldCheck"
                    text: "Ausgewählte freigeben"
                    enabled: !root.viewModel.bulk.running
                    onClicked: root.viewModel.approveSelected()
                }
                Button {
                    objectName: "cancelSelected"
                    variant: "small"
                    iconName: "ban"
                    text: "Ausgewählte abbrechen"
                    enabled: !root.viewModel.bulk.running
                    onClicked: root.viewModel.cancelSelected()
                }
            }
            BulkResults {
                x: Theme.space3xl
                width: parent.width - 32
                namePrefix: "actions"
                run: root.viewModel.bulk
            }
            Item { width: Theme.hairline; height: root.viewModel.bulk.running || root.viewModel.bulk.hasResults ? 10 : 0 }

            ActionTableHead { width: parent.width }

            PlainList {
                id: list
                objectName: "actionsList"
                width: parent.width
                height: Math.min(contentHeight, 560)
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: root.viewModel.selection.rows
                delegate: ActionRow {
                    width: list.width
                    onSelectionAsked: (key, modifiers) => root.viewModel.selection.activate(key, modifiers)
                    onApprove: key => root.viewModel.approve(key)
                    onCancel: key => root.viewModel.cancel(key)
                }
            }

            EmptyState {
                objectName: "actionsEmpty"
                visible: list.count === 0
                width: parent.width
                implicitHeight: Theme.emptyListHeight
                iconName: "checkCircle"
                title: "Keine passenden Aktionen"
                detail: "Für diesen Filter liegen keine Einträge vor."
            }
        }
    }

    ActionRequestDialog {
        id: requestDialog
        form: root.viewModel.form
        deviceOptions: root.viewModel.deviceOptions
        deviceIndex: root.viewModel.deviceIndex
        onDeviceChosen: index => root.viewModel.deviceIndex = index
        onSubmitRequested: root.viewModel.submit().then(outcome => {
            if (outcome.ok)
                requestDialog.close()
        })
    }
}
