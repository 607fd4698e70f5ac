import QtQuick
import Tessivo
import Tessivo.Style

// One row of the alert table; its texts come from the view model's rows.
Item {
    id: row

    required property string recordId
    required property string severity
    required property string severityLabel
    required property string severityTone
    required property string title
    required property string valueLine
    required property string deviceName
    required property string platform
    required property string status
    required property string statusLabel
    required property string statusTone
    required property string lastText
    required property bool canAcknowledge
    required property bool pending
    required property string accessibleSummary
    required property string accessibleTarget
    required property bool inSelection

    signal acknowledge(string recordId)
    signal selectionAsked(string recordId, int modifiers)
    signal open(string recordId)

    objectName: "alertRow_" + recordId
    implicitHeight: 60
    Accessible.role: Accessible.Row
    Accessible.name: accessibleSummary

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: Theme.hairline
        color: Theme.borderSoft
    }

    // Ctrl or Shift and a click on the row tick it as its box would.
    MouseArea {
        anchors.fill: parent
        onClicked: mouse => {
            if (mouse.modifiers & (Qt.ControlModifier | Qt.ShiftModifier))
                row.selectionAsked(row.recordId, mouse.modifiers)
        }
    }

    AlertColumns {
        anchors.fill: parent

        SelectionCheck {
            objectName: "selectAlert_" + row.recordId
            anchors.verticalCenter: parent.verticalCenter
            target: row.accessibleTarget
            checked: row.inSelection
            onActivated: modifiers => row.selectionAsked(row.recordId, modifiers)
        }
        Item {
            width: parent.priorityWidth
            height: parent.height
            Badge {
                anchors.verticalCenter: parent.verticalCenter
                text: row.severityLabel
                tone: row.severityTone
            }
        }
        Column {
            width: parent.eventWidth
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.lineGap
            UiText {
                width: parent.width
                text: row.title
                textFormat: Text.PlainText
                font.weight: Theme.boldWeight
                elide: Text.ElideRight
            }
            UiText {
                width: parent.width
                text: row.valueLine
                color: Theme.muted
                font.pixelSize: Theme.smallSize
                elide: Text.ElideRight
            }
        }
        Row {
            width: parent.deviceWidth
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.spaceM
            PlatformIcon {
                platform: row.platform
                anchors.verticalCenter: parent.verticalCenter
            }
            UiText {
                width: parent.width - 40
                anchors.verticalCenter: parent.verticalCenter
                text: row.deviceName
                textFormat: Text.PlainText
                elide: Text.ElideRight
            }
        }
        Item {
            width: parent.statusWidth
            height: parent.height
            Badge {
                objectName: "alertStatus_" + row.recordId
                anchors.verticalCenter: parent.verticalCenter
                text: row.statusLabel
                tone: row.statusTone
            }
        }
        UiText {
            width: parent.lastWidth
            anchors.verticalCenter: parent.verticalCenter
            text: row.lastText
            color: Theme.muted
            font.pixelSize: Theme.smallSize
            elide: Text.ElideRight
        }
        Item {
            width: parent.actionWidth
            height: parent.height
            Button {
                objectName: "acknowledge_" + row.recordId
                visible: row.canAcknowledge
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                variant: "small"
                text: "Bestätigen"
                busy: row.pending
                busyText: "Bestätigen …"
                Accessible.name: (busy ? busyText : text) + ": " + row.accessibleTarget
                onClicked: row.acknowledge(row.recordId)
            }
            IconButton {
                objectName: "openAlert_" + row.recordId
                visible: !row.canAcknowledge
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                iconName: "chevronRight"
                label: "Ereignis öffnen"
                Accessible.name: label + ": " + row.accessibleTarget
                onClicked: row.open(row.recordId)
            }
        }
    }
}
