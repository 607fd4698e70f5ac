import QtQuick
import Tessivo.Style

// Wraps one control and shows `tip` while the pointer rests on it. The hover
// is detected here, so the tip also appears on a disabled control.
Item {
    id: root

    property string tip
    default property alias content: holder.data

    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height

    Item {
        id: holder
        anchors.fill: parent
    }
    HoverHandler {
        id: hover
    }
    Tip {
        shown: hover.hovered
        text: root.tip
    }
}
