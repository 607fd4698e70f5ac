pragma ComponentBehavior: Bound

import QtQuick
import Tessivo
import Tessivo.App
import Tessivo.Style

// The alerts page: count tiles, the state filter with the narrowing by
// severity and device, the alert table and the read-only detail dialog.
Column {
    id: root

    required property RootController controller
    readonly property AlertsViewModel viewModel: AlertsViewModel { controller: root.controller }

    objectName: "alertsPage"
    spacing: Theme.headerGap
    Keys.onEscapePressed: event => {
        event.accepted = root.viewModel.selection.count > 0
        root.viewModel.selection.clear()
    }

    PageHeader {
        width: parent.width
        eyebrow: "Monitoring"
        title: "Ereignisse und Warnungen"
        detail: "Priorisieren, bestätigen und lösen Sie Zustandsänderungen zentral."
        HoverTip {
            tip: "Alarmregeln werden vom Dienst noch nicht angeboten."
            Button {
                objectName: "alertRuleButton"
                variant: "primary"
                iconName: "plus"
                text: "Alarmregel"
                enabled: false
            }
        }
    }

    Grid {
        objectName: "alertStats"
        width: parent.width
        columns: Window.width > Theme.breakpoint ? 4 : 2
        spacing: Theme.space2xl
        readonly property real tileWidth: (width - (columns - 1) * spacing) / columns
        CounterTile {
            objectName: "alertsCritical"
            width: parent.tileWidth
            iconName: "zap"; tone: "red"
            figure: root.viewModel.criticalCount; caption: "Kritisch"
        }
        CounterTile {
            objectName: "alertsWarnings"
            width: parent.tileWidth
            iconName: "alertTriangle"; tone: "orange"
            figure: root.viewModel.warningCount; caption: "Warnungen"
        }
        CounterTile {
            objectName: "alertsInfos"
            width: parent.tileWidth
            iconName: "info"; tone: "blue"
            figure: root.viewModel.infoCount; caption: "Hinweise"
        }
        CounterTile {
            objectName: "alertsResolved"
            width: parent.tileWidth
            iconName: "check"; tone: "green"
            figure: root.viewModel.resolvedCount; caption: "Gelöst"
        }
    }

    Panel {
        width: parent.width

        Column {
            width: parent.width

            Item {
                width: parent.width
                height: Theme.toolbarHeight
                SearchFocus { navigation: root.controller.navigation; field: stateFilter }
                SegmentedFilter {
                    id: stateFilter
                    objectName: "alertsStateFilter"
                    x: Theme.space3xl
                    anchors.verticalCenter: parent.verticalCenter
                    current: root.viewModel.stateFilter
                    options: [{ value: AlertRules.Active, key: "active", label: "Aktiv" },
                              { value: AlertRules.Acknowledged, key: "acknowledged", label: "Bestätigt" },
                              { value: AlertRules.Resolved, key: "resolved", label: "Gelöst" },
                              { value: AlertRules.All, key: "all", label: "Alle" }]
                    onChosen: value => root.viewModel.stateFilter = value
                }
                Row {
                    anchors.right: parent.right
                    anchors.rightMargin: Theme.space3xl
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: Theme.spaceM
                    CsvExportButton {
                        buttonName: "alertsCsvButton"
                        hasRows: list.count > 0
                        exportBusy: root.controller.tableExport.busy
                        onClicked: root.viewModel.exportCsv()
                    }
                    Button {
                        id: narrowButton
                        objectName: "alertsFilterButton"
                        iconName: "sliders"
                        text: "Filter"
                        checkable: true
                        // A narrowing kept from an earlier visit opens the
                        // row, so it never narrows the list unseen.
                        checked: root.viewModel.narrowed
                        active: checked || root.viewModel.narrowed
                        Accessible.description: root.viewModel.narrowed ? "Filter aktiv" : ""
                    }
                }
            }

            Row {
                objectName: "alertsNarrowing"
                visible: narrowButton.checked || root.viewModel.narrowed
                height: visible ? 48 : 0
                x: Theme.space3xl
                spacing: Theme.spaceL
                Select {
                    objectName: "alertsSeverity"
                    label: "Schweregrad"
                    width: 190
                    model: root.viewModel.severityOptions
                    textRole: "label"
                    currentIndex: root.viewModel.severityIndex
                    onActivated: index => root.viewModel.severityIndex = index
                }
                Select {
                    objectName: "alertsDevice"
                    label: "Gerät"
                    width: 220
                    model: root.viewModel.deviceOptions
                    textRole: "label"
                    currentIndex: root.viewModel.deviceIndex
                    onActivated: index => root.viewModel.deviceIndex = index
                }
                Button {
                    variant: "text"
                    text: "Zurücksetzen"
                    enabled: root.viewModel.narrowed
                    anchors.verticalCenter: parent.verticalCenter
                    onClicked: root.controller.alertFilter.clear()
                }
            }

            SelectionBar {
                x: Theme.space3xl
                width: parent.width - 32
                bottomPadding: Theme.spaceL
                namePrefix: "alerts"
                selection: root.viewModel.selection
                exportBusy: root.controller.tableExport.busy
                onExportSelected: root.viewModel.exportSelectedCsv()
                Button {
                    objectName: "acknowledgeSelected"
                    variant: "small"
                    iconName: "check"
                    text: "Ausgewählte bestätigen"
                    enabled: !root.viewModel.bulk.running
                    onClicked: {
                        if (root.viewModel.selection.count > 1)
                            acknowledgeQuestion.open()
                        else
                            root.viewModel.acknowledgeSelected()
                    }
                }
            }
            BulkResults {
                x: Theme.space3xl
                width: parent.width - 32
                namePrefix: "alerts"
                run: root.viewModel.bulk
            }
            Item { width: Theme.hairline; height: root.viewModel.bulk.running || root.viewModel.bulk.hasResults ? 10 : 0 }

            AlertTableHead { width: parent.width }

            PlainList {
                id: list
                objectName: "alertsList"
                width: parent.width
                height: Math.min(contentHeight, 560)
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: root.viewModel.selection.rows
                delegate: AlertRow {
                    width: list.width
                    onSelectionAsked: (key, modifiers) => root.viewModel.selection.activate(key, modifiers)
                    onAcknowledge: key => root.viewModel.acknowledge(key)
                    onOpen: key => {
                        root.viewModel.detailId = key
                        detailDialog.open()
                    }
                }
            }

            EmptyState {
                objectName: "alertsEmpty"
                visible: list.count === 0
                width: parent.width
                implicitHeight: Theme.emptyListHeight
                iconName: "checkCircle"
                title: "Keine passenden Ereignisse"
                detail: "Für diesen Filter liegen keine Einträge vor."
            }
        }
    }

    DialogFrame {
        id: acknowledgeQuestion
        objectName: "acknowledgeSelectedDialog"
        eyebrow: "Mehrere Ereignisse"
        title: "Ausgewählte bestätigen"
        submitText: root.viewModel.selection.count + " bestätigen"
        submitIcon: "check"
        onSubmitted: {
            root.viewModel.acknowledgeSelected()
            close()
        }
        UiText {
            width: parent.width
            text: "Alle " + root.viewModel.selection.count + " ausgewählten Ereignisse bestätigen? "
                  + "Nicht offene Ereignisse werden übersprungen und in der Ergebnisliste genannt."
            wrapMode: Text.Wrap
        }
    }

    AlertDetailDialog {
        id: detailDialog
        viewModel: root.viewModel
    }
}
