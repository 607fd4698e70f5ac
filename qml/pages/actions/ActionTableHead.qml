import QtQuick
import Tessivo.Style

// The head row of the action history.
Rectangle {
    implicitHeight: 34
    color: Theme.surface2

    ActionColumns {
        anchors.fill: parent
        UiText { width: parent.actionWidth; text: "Aktion"; color: Theme.muted; font.pixelSize: Theme.tableHeadSize; font.weight: Theme.boldWeight }
        UiText { width: parent.deviceWidth; text: "Gerät"; color: Theme.muted; font.pixelSize: Theme.tableHeadSize; font.weight: Theme.boldWeight }
        UiText { width: parent.riskWidth; text: "Risiko"; color: Theme.muted; font.pixelSize: Theme.tableHeadSize; font.weight: Theme.boldWeight }
        UiText { width: parent.statusWidth; text: "Status"; color: Theme.muted; font.pixelSize: Theme.tableHeadSize; font.weight: Theme.boldWeight }
        UiText { width: parent.requestedWidth; text: "Angefordert"; color: Theme.muted; font.pixelSize: Theme.tableHeadSize; font.weight: Theme.boldWeight }
    }
}
