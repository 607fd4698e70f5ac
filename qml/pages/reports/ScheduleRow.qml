import QtQuick
import Tessivo.Style

// One report schedule with its switch. The switch shows only what the
// Workspace holds: it does not move by itself when clicked.
Item {
    id: row

    required property string recordId
    required property string name
    required property string detailText
    required property string nextRunText
    required property bool isEnabled
    required property string switchLabel
    required property bool pending

    signal toggle(string recordId)

    objectName: "scheduleRow_" + recordId
    implicitHeight: 62

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Theme.borderSoft
    }

    Icon {
        id: clockIcon
        x: 18
        anchors.verticalCenter: parent.verticalCenter
        name: "clock"
        size: 16
        color: Theme.purple
    }
    Column {
        anchors.left: clockIcon.right
        anchors.leftMargin: 12
        anchors.right: nextRun.left
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 3
        UiText { width: parent.width; text: row.name; textFormat: Text.PlainText; font.weight: Theme.boldWeight; elide: Text.ElideRight }
        UiText {
            width: parent.width
            text: row.detailText
            textFormat: Text.PlainText
            color: Theme.muted
            font.pixelSize: Theme.smallSize
            elide: Text.ElideRight
        }
    }
    Column {
        id: nextRun
        width: 120
        anchors.right: toggle.left
        anchors.rightMargin: 18
        anchors.verticalCenter: parent.verticalCenter
        spacing: 3
        UiText { text: "Nächster Lauf"; color: Theme.muted; font.pixelSize: Theme.captionSize }
        UiText { text: row.nextRunText; font.pixelSize: Theme.smallSize }
    }
    Toggle {
        id: toggle
        objectName: "scheduleSwitch_" + row.recordId
        anchors.right: parent.right
        anchors.rightMargin: 18
        anchors.verticalCenter: parent.verticalCenter
        checkable: false
        checked: row.isEnabled
        enabled: !row.pending
        label: row.switchLabel
        onClicked: row.toggle(row.recordId)
    }
}
