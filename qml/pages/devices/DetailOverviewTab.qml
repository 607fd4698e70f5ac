import QtQuick
import Tessivo
import Tessivo.App
import Tessivo.Style

// Tab components and delegates reach the view by id; Qt 6.4's Loader cannot
// create bound components, so the linter cannot follow these ids.
// qmllint disable unqualified

// The summary tab: metric cards, system facts and health lines.
Column {
    id: root

    required property RootController controller
    required property string deviceId
    readonly property DeviceOverviewTab viewModel: DeviceOverviewTab {
        controller: root.controller
        deviceId: root.deviceId
    }

    objectName: "detailOverviewTab"
    spacing: Theme.space2xl

    Grid {
        id: cards
        objectName: "metricGrid"
        width: parent.width
        columns: Window.width > Theme.breakpoint ? 4 : 2
        spacing: Theme.spaceXl
        Repeater {
            model: root.viewModel.metricCards
            delegate: Panel {
                id: card
                required property var modelData
                objectName: "metricCard_" + modelData.key
                width: (cards.width - (cards.columns - 1) * cards.spacing) / cards.columns
                implicitHeight: 126
                Column {
                    width: parent.width
                    Row {
                        x: Theme.space3xl
                        topPadding: Theme.space2xl
                        spacing: 7
                        Icon { name: card.modelData.icon; size: Theme.iconM; color: Theme.figureColor(card.modelData.key) }
                        UiText { text: card.modelData.label; color: Theme.muted; font.pixelSize: Theme.smallSize }
                    }
                    UiText {
                        objectName: "metricValue"
                        x: Theme.space3xl
                        topPadding: Theme.spaceS
                        text: card.modelData.valueText
                        font.pixelSize: Theme.tileFigureSize
                        font.weight: Theme.boldWeight
                    }
                    Item { width: Theme.hairline; height: 6 }
                    DetailChart {
                        width: parent.width
                        chartHeight: Theme.chartHeightS
                        series: card.modelData.series
                        figure: card.modelData.figure
                        unit: card.modelData.unit
                        label: card.modelData.accessibleLabel
                    }
                }
            }
        }
    }

    Row {
        id: columns
        width: parent.width
        spacing: Theme.space2xl

        Panel {
            width: (columns.width - columns.spacing) * 0.6
            title: "System"
            subtitle: "Geräte- und Agenteninformationen"
            iconName: "server"
            Column {
                width: parent.width
                padding: Theme.space4xl
                spacing: Theme.spaceL
                Repeater {
                    model: root.viewModel.systemRows
                    delegate: Item {
                        id: systemRow
                        required property var modelData
                        width: parent.width - 36
                        height: 20
                        UiText { text: parent.modelData.term; color: Theme.muted; font.pixelSize: Theme.smallSize }
                        UiText {
                            visible: !parent.modelData.chip
                            anchors.right: parent.right
                            text: parent.modelData.value
                            textFormat: Text.PlainText
                            font.pixelSize: Theme.bodySize
                        }
                        Rectangle {
                            visible: parent.modelData.chip
                            anchors.right: parent.right
                            width: chip.implicitWidth + 10
                            height: chip.implicitHeight + 4
                            radius: Theme.radiusXs
                            color: Theme.blueSoft
                            UiText {
                                id: chip
                                anchors.centerIn: parent
                                text: systemRow.modelData.value
                                textFormat: Text.PlainText
                                color: Theme.blue
                                font.pixelSize: Theme.captionSize
                            }
                        }
                    }
                }
            }
        }

        Panel {
            width: (columns.width - columns.spacing) * 0.4
            title: "Systemzustand"
            subtitle: "Messbare Zustandsinformationen"
            iconName: "pulse"
            Column {
                width: parent.width
                padding: Theme.space4xl
                spacing: Theme.spaceXl
                Row {
                    spacing: Theme.spaceM
                    Icon { name: "shieldCheck"; size: Theme.iconM; color: Theme.green }
                    UiText { objectName: "smartSummary"; text: root.viewModel.smartSummary }
                }
                Row {
                    spacing: Theme.spaceM
                    Icon { name: "check"; size: Theme.iconM; color: Theme.green }
                    UiText { text: root.viewModel.agentLine; textFormat: Text.PlainText }
                }
                Rectangle {
                    width: parent.width - 36
                    height: 30
                    radius: Theme.radiusS
                    color: Theme.blueSoft
                    Row {
                        x: Theme.spaceL
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: Theme.spaceM
                        Icon { name: "info"; size: Theme.iconM; color: Theme.blue }
                        UiText { objectName: "updateLine"; text: root.viewModel.updateLine; color: Theme.blue }
                    }
                }
            }
        }
    }
}
