import QtQuick
import QtQuick.Templates as T
import Tessivo.Style

// A thin scroll bar in the theme's colours, shown while the list is longer
// than its view.
T.ScrollBar {
    id: control

    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    padding: Theme.spaceXxs
    hoverEnabled: true
    minimumSize: orientation === Qt.Horizontal ? height / width : width / height
    visible: policy !== T.ScrollBar.AlwaysOff && size < 1

    contentItem: Rectangle {
        implicitWidth: control.interactive ? 6 : 2
        implicitHeight: control.interactive ? 6 : 2
        radius: width / 2
        color: control.pressed ? Theme.muted : (control.hovered ? Theme.muted2 : Theme.border)
    }
}
