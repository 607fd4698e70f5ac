import QtQuick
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

    // Painted, not a Shape: antialiased without a multisampled window.
    LineIcon {
        anchors.fill: parent
        path: Icons.path(root.name)
        color: root.color
        strokeWidth: root.strokeWidth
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
