import QtQuick
import Tessivo.Style

// The head row of the report history.
Rectangle {
    implicitHeight: 34
    color: Theme.surface2

    ReportColumns {
        anchors.fill: parent
        UiText { width: parent.titleWidth; text: "Bericht"; color: Theme.muted; font.pixelSize: Theme.tableHeadSize; font.weight: Theme.boldWeight }
        UiText { width: parent.kindWidth; text: "Typ"; color: Theme.muted; font.pixelSize: Theme.tableHeadSize; font.weight: Theme.boldWeight }
        UiText { width: parent.rangeWidth; text: "Zeitraum"; color: Theme.muted; font.pixelSize: Theme.tableHeadSize; font.weight: Theme.boldWeight }
        UiText { width: parent.generatedWidth; text: "Erzeugt"; color: Theme.muted; font.pixelSize: Theme.tableHeadSize; font.weight: Theme.boldWeight }
        UiText { width: parent.sizeWidth; text: "Größe"; color: Theme.muted; font.pixelSize: Theme.tableHeadSize; font.weight: Theme.boldWeight }
    }
}
