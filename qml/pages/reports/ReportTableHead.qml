import QtQuick
import Tessivo
import Tessivo.Style

// The head row of the report history.
Rectangle {
    objectName: "tableHead"
    implicitHeight: Theme.controlHeight
    color: Theme.surface2

    ReportColumns {
        anchors.fill: parent
        TableHeading { width: parent.titleWidth; text: "Bericht" }
        TableHeading { width: parent.kindWidth; text: "Typ" }
        TableHeading { width: parent.rangeWidth; text: "Zeitraum" }
        TableHeading { width: parent.generatedWidth; text: "Erzeugt" }
        TableHeading { width: parent.sizeWidth; text: "Größe" }
    }
}
