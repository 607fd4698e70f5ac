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
    implicitHeight: Theme.listRowHeight

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: Theme.hairline
        color: Theme.borderSoft
    }

    Icon {
        id: clockIcon
        x: Theme.space4xl
        anchors.verticalCenter: parent.verticalCenter
        name: "clock"
        size: Theme.iconL
        color: Theme.purple
    }
    Column {
        anchors.left: clockIcon.right
        anchors.leftMargin: Theme.spaceXl
        anchors.right: nextRun.left
        anchors.rightMargin: Theme.spaceXl
        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.lineGap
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
        anchors.rightMargin: Theme.space4xl
        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.lineGap
        UiText { text: "Nächster Lauf"; color: Theme.muted; font.pixelSize: Theme.captionSize }
        UiText { text: row.nextRunText; font.pixelSize: Theme.smallSize }
    }
    Toggle {
        id: toggle
        objectName: "scheduleSwitch_" + row.recordId
        anchors.right: parent.right
        anchors.rightMargin: Theme.space4xl
        anchors.verticalCenter: parent.verticalCenter
        checkable: false
        checked: row.isEnabled
        enabled: !row.pending
        label: row.switchLabel
        onClicked: row.toggle(row.recordId)
    }
}
