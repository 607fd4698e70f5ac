import QtQuick
import Tessivo.Style

// The column widths shared by the head and the rows of the action history.
Row {
    readonly property real checkWidth: Theme.checkBoxSize
    readonly property real riskWidth: 90
    readonly property real statusWidth: 150
    readonly property real requestedWidth: 100
    readonly property real buttonsWidth: 150
    readonly property real flexible: Math.max(0, width - leftPadding - rightPadding - riskWidth - statusWidth
                                                 - requestedWidth - buttonsWidth - checkWidth - 6 * spacing)
    readonly property real actionWidth: flexible * 0.56
    readonly property real deviceWidth: flexible * 0.44

    leftPadding: Theme.space4xl
    rightPadding: Theme.space4xl
    spacing: Theme.spaceL
}
