import QtQuick
import QtQuick.Shapes
import Tessivo.Style

// One line icon of our set (Icons.qml), drawn on its 24-unit grid and
// scaled to `size`, in any theme colour. Decorative: assistive technology
// reads the control that holds it.
Item {
    id: root

    property string name
    property color color: Theme.muted
    property real size: 16
    property real strokeWidth: 1.75
    property bool spinning: false

    implicitWidth: size
    implicitHeight: size
    Accessible.ignored: true

    Shape {
        width: 24
        height: 24
        scale: root.size / 24
        transformOrigin: Item.TopLeft
        antialiasing: true

        ShapePath {
            strokeColor: root.color
            strokeWidth: root.strokeWidth
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            joinStyle: ShapePath.RoundJoin
            PathSvg { path: Icons.path(root.name) }
        }
    }

    // Busy buttons: one even turn per second while shown. A hidden icon
    // stops turning, else the window would keep drawing frames for it.
    RotationAnimator on rotation {
        running: root.spinning && root.visible
        from: 0
        to: 360
        duration: 1000
        loops: Animation.Infinite
    }
    onSpinningChanged: if (!spinning) rotation = 0
}
