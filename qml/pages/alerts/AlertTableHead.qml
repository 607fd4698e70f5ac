import QtQuick
import Tessivo.Style

// The head row of the alert table.
Rectangle {
    implicitHeight: 34
    color: Theme.surface2

    AlertColumns {
        anchors.fill: parent
        UiText { width: parent.priorityWidth; text: "Priorität"; color: Theme.muted; font.pixelSize: Theme.tableHeadSize; font.weight: Theme.boldWeight }
        UiText { width: parent.eventWidth; text: "Ereignis"; color: Theme.muted; font.pixelSize: Theme.tableHeadSize; font.weight: Theme.boldWeight }
        UiText { width: parent.deviceWidth; text: "Gerät"; color: Theme.muted; font.pixelSize: Theme.tableHeadSize; font.weight: Theme.boldWeight }
        UiText { width: parent.statusWidth; text: "Status"; color: Theme.muted; font.pixelSize: Theme.tableHeadSize; font.weight: Theme.boldWeight }
        UiText { width: parent.lastWidth; text: "Zuletzt"; color: Theme.muted; font.pixelSize: Theme.tableHeadSize; font.weight: Theme.boldWeight }
    }
}
