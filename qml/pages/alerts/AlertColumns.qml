import QtQuick
import Tessivo.Style

// The column widths shared by the head and the rows of the alert table.
Row {
    readonly property real checkWidth: Theme.checkBoxSize
    readonly property real priorityWidth: 96
    readonly property real statusWidth: 104
    readonly property real lastWidth: 110
    readonly property real actionWidth: 104
    readonly property real flexible: Math.max(0, width - leftPadding - rightPadding - priorityWidth - statusWidth
                                                 - lastWidth - actionWidth - checkWidth - 6 * spacing)
    readonly property real eventWidth: flexible * 0.58
    readonly property real deviceWidth: flexible * 0.42

    leftPadding: Theme.space4xl
    rightPadding: Theme.space4xl
    spacing: Theme.spaceL
}
