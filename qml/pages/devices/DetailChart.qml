import QtQuick
import Tessivo.App
import Tessivo.Style

// A chart of one figure drawn by the scene-graph chart; hovering marks the
// nearest point and shows its value and time.
Item {
    id: root

    property var series: ({ values: [0, 0], times: [] })
    property string figure: "cpu"
    property string unit: ""
    property string label: ""
    property real chartHeight: Theme.chartHeightS

    implicitWidth: 520
    implicitHeight: chartHeight
    Accessible.role: Accessible.Graphic
    Accessible.name: label

    SeriesChart {
        id: chart
        objectName: "seriesChart"
        anchors.fill: parent
        values: root.series.values
        times: root.series.times
        unit: root.unit
        color: Theme.figureColor(root.figure)
        gridColor: Theme.chartGrid
        fillOpacity: Theme.chartFillOpacity
    }

    Rectangle {
        visible: chart.hoverIndex >= 0
        x: chart.hoverPoint.x - width / 2
        y: chart.hoverPoint.y - height / 2
        width: 7
        height: 7
        radius: width / 2
        color: chart.color
        border.color: Theme.surface
    }
    Rectangle {
        objectName: "chartHover"
        visible: chart.hoverIndex >= 0
        x: Math.max(0, Math.min(root.width - width, chart.hoverPoint.x - width / 2))
        y: chart.hoverPoint.y > height + 12 ? chart.hoverPoint.y - height - 8 : chart.hoverPoint.y + 8
        width: hoverLabel.implicitWidth + 12
        height: hoverLabel.implicitHeight + 6
        radius: Theme.radiusXs
        color: Theme.surface3
        border.color: Theme.border
        UiText {
            id: hoverLabel
            anchors.centerIn: parent
            text: chart.hoverText
            textFormat: Text.PlainText
            font.pixelSize: Theme.captionSize
        }
    }
}
