import QtQuick
import Tessivo.Style

// The column widths shared by the head and the rows of the report history.
Row {
    readonly property real kindWidth: 130
    readonly property real rangeWidth: 150
    readonly property real generatedWidth: 110
    readonly property real sizeWidth: 80
    readonly property real buttonsWidth: 76
    readonly property real titleWidth: Math.max(0, width - leftPadding - rightPadding - kindWidth - rangeWidth
                                                   - generatedWidth - sizeWidth - buttonsWidth - 5 * spacing)

    leftPadding: Theme.space4xl
    rightPadding: Theme.space4xl
    spacing: Theme.spaceL
}
