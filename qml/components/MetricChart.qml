import QtQuick
import QtQuick.Shapes
import Tessivo.Style

// A line chart of a list of numbers (at least two): a surface 520 units wide
// and `chartHeight` units high, stretched to fill the box in both directions;
// the line's width does not stretch. Points are spaced evenly by position.
Item {
    id: root

    property var values: [0, 0]
    property color color: Theme.chartLine
    property real chartHeight: 92
    property string label: ""

    implicitWidth: 520
    implicitHeight: chartHeight
    Accessible.role: Accessible.Graphic
    Accessible.name: label

    // The points in surface units.
    readonly property var surfacePoints: {
        const v = values && values.length ? values : [0, 0]
        let min = Infinity, max = -Infinity
        for (const x of v) { min = Math.min(min, x); max = Math.max(max, x) }
        const span = Math.max(1, max - min)
        const n = v.length
        const h = chartHeight
        const pts = []
        for (let i = 0; i < n; ++i)
            pts.push(Qt.point(5 + i / Math.max(1, n - 1) * 510, h - 5 - (v[i] - min) / span * (h - 10)))
        return pts
    }
    readonly property real sx: width / 520
    readonly property real sy: height / chartHeight
    readonly property var boxPoints: surfacePoints.map(p => Qt.point(p.x * sx, p.y * sy))
    readonly property var areaPoints: [Qt.point(5 * sx, height), ...boxPoints, Qt.point(515 * sx, height)]

    Shape {
        anchors.fill: parent
        antialiasing: true
        // Lines need multisampling to look smooth; only the chart pays for it,
        // in a layer of its own, not every frame of the whole window.
        layer.enabled: true
        layer.samples: 4

        // Grid lines at 32 % and 68 % of the height.
        ShapePath {
            strokeColor: Theme.chartGrid
            strokeWidth: 0.7
            strokeStyle: ShapePath.DashLine
            dashPattern: [3 / 0.7, 5 / 0.7]
            fillColor: "transparent"
            startX: 0; startY: root.height * 0.32
            PathLine { x: root.width; y: root.height * 0.32 }
            PathMove { x: 0; y: root.height * 0.68 }
            PathLine { x: root.width; y: root.height * 0.68 }
        }
        ShapePath {
            strokeColor: "transparent"
            fillGradient: LinearGradient {
                x1: 0; y1: 0
                x2: 0; y2: root.height
                GradientStop { position: 0; color: Theme.fade(root.color, Theme.chartFillOpacity) }
                GradientStop { position: 1; color: Theme.fade(root.color, 0) }
            }
            PathPolyline { path: root.areaPoints }
        }
        ShapePath {
            strokeColor: root.color
            strokeWidth: 2.2
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            joinStyle: ShapePath.RoundJoin
            PathPolyline { path: root.boxPoints }
        }
    }
}
