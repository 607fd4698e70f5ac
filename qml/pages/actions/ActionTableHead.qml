import QtQuick
import Tessivo
import Tessivo.Style

// The head row of the action history.
Rectangle {
    objectName: "tableHead"
    implicitHeight: Theme.controlHeight
    color: Theme.surface2

    ActionColumns {
        anchors.fill: parent
        Item { width: parent.checkWidth; height: Theme.hairline }
        TableHeading { width: parent.actionWidth; text: "Aktion" }
        TableHeading { width: parent.deviceWidth; text: "Gerät" }
        TableHeading { width: parent.riskWidth; text: "Risiko" }
        TableHeading { width: parent.statusWidth; text: "Status" }
        TableHeading { width: parent.requestedWidth; text: "Angefordert" }
    }
}
