import QtQuick
import Tessivo
import Tessivo.App
import Tessivo.Style

// Tab components and delegates reach the view by id; Qt 6.4's Loader cannot
// create bound components, so the linter cannot follow these ids.
// qmllint disable unqualified

// The performance tab: time range and three large charts.
Column {
    id: root

    required property RootController controller
    required property string deviceId
    readonly property DevicePerformanceTab viewModel: DevicePerformanceTab {
        controller: root.controller
        deviceId: root.deviceId
    }

    objectName: "detailPerformanceTab"
    spacing: Theme.space2xl

    Row {
        spacing: Theme.spaceM
        UiText {
            anchors.verticalCenter: parent.verticalCenter
            text: "Zeitraum"
            color: Theme.muted
            font.pixelSize: Theme.smallSize
        }
        Repeater {
            model: root.viewModel.ranges
            // A disabled range says why.
            delegate: HoverTip {
                id: rangeEntry
                required property var modelData
                tip: rangeEntry.modelData.enabled ? "" : rangeEntry.modelData.tooltip
                Button {
                    objectName: "range_" + rangeEntry.modelData.key
                    variant: "small"
                    text: rangeEntry.modelData.label
                    enabled: rangeEntry.modelData.enabled
                    active: root.viewModel.range === rangeEntry.modelData.value
                    Accessible.name: text
                    onClicked: root.viewModel.range = rangeEntry.modelData.value
                }
            }
        }
    }

    Repeater {
        model: root.viewModel.charts
        delegate: Panel {
            id: panel
            required property var modelData
            objectName: "chartPanel_" + modelData.key
            width: root.width
            title: modelData.title
            subtitle: modelData.subtitle
            iconName: modelData.icon
            headerActions: Column {
                UiText { anchors.right: parent.right; text: "Aktuell"; color: Theme.muted2; font.pixelSize: Theme.captionSize }
                UiText {
                    anchors.right: parent.right
                    text: panel.modelData.valueText
                    font.pixelSize: Theme.tileFigureSize
                    font.weight: Theme.boldWeight
                }
            }
            Column {
                x: Theme.space4xl
                width: parent.width - 36
                topPadding: Theme.space4xl
                bottomPadding: Theme.space2xl
                spacing: Theme.spaceM
                DetailChart {
                    width: parent.width
                    chartHeight: Theme.chartHeightL
                    series: panel.modelData.series
                    figure: panel.modelData.figure
                    unit: panel.modelData.unit
                    label: panel.modelData.accessibleLabel
                }
                Item {
                    width: parent.width
                    height: 14
                    Repeater {
                        model: root.viewModel.axisLabels
                        delegate: UiText {
                            required property string modelData
                            required property int index
                            x: index * (parent.width - width) / 4
                            text: modelData
                            color: Theme.muted2
                            font.pixelSize: Theme.captionSize
                        }
                    }
                }
            }
        }
    }
}
