import QtQuick
import Tessivo
import Tessivo.Style

// The head row of the alert table.
Rectangle {
    objectName: "tableHead"
    implicitHeight: Theme.controlHeight
    color: Theme.surface2

    AlertColumns {
        anchors.fill: parent
        Item { width: parent.checkWidth; height: Theme.hairline }
        TableHeading { width: parent.priorityWidth; text: "Priorität" }
        TableHeading { width: parent.eventWidth; text: "Ereignis" }
        TableHeading { width: parent.deviceWidth; text: "Gerät" }
        TableHeading { width: parent.statusWidth; text: "Status" }
        TableHeading { width: parent.lastWidth; text: "Zuletzt" }
    }
}
