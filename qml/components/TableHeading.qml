import QtQuick
import Tessivo.Style

// One heading of a table's head row, centred in the row's height.
UiText {
    height: parent ? parent.height : implicitHeight
    verticalAlignment: Text.AlignVCenter
    color: Theme.muted
    font.pixelSize: Theme.tableHeadSize
    font.weight: Theme.boldWeight
}
