import QtQuick
import Tessivo.Style

// A row that opens what it shows (a device, an alert): a button the size of
// the row. Its accessible name is the row's summary; the focus ring lies just
// inside the row, as lists clip what reaches past their edges.
ButtonBase {
    id: control

    property real ringRadius: Theme.radius

    FocusRing {
        z: 1
        anchors.margins: Theme.spaceXxs
        radius: control.ringRadius
        shown: control.visualFocus
    }
}
