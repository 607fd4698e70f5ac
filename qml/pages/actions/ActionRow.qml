import QtQuick
import Tessivo
import Tessivo.Style

// One row of the action history; texts and flags from the view model.
Item {
    id: row

    required property string recordId
    required property string label
    required property string parametersText
    required property string reason
    required property string deviceName
    required property string deviceDetail
    required property string riskLabel
    required property string riskTone
    required property string statusLabel
    required property string statusTone
    required property string errorMessage
    required property string createdText
    required property bool canApprove
    required property bool approveEnabled
    required property string approveTooltip
    required property bool canCancel
    required property bool pending
    required property string accessibleSummary
    required property string accessibleTarget
    required property bool inSelection

    signal approve(string recordId)
    signal selectionAsked(string recordId, int modifiers)
    signal cancel(string recordId)

    objectName: "actionRow_" + recordId
    implicitHeight: 64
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

    ActionColumns {
        anchors.fill: parent

        SelectionCheck {
            objectName: "selectAction_" + row.recordId
            anchors.verticalCenter: parent.verticalCenter
            target: row.accessibleTarget
            checked: row.inSelection
            onActivated: modifiers => row.selectionAsked(row.recordId, modifiers)
        }
        Row {
            width: parent.actionWidth
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.spaceL
            Icon { name: "wrench"; size: Theme.iconL; color: Theme.blue; anchors.verticalCenter: parent.verticalCenter }
            Column {
                width: parent.width - 25
                spacing: Theme.lineGap
                UiText {
                    width: parent.width
                    text: row.parametersText !== "" ? row.label + " · " + row.parametersText : row.label
                    textFormat: Text.PlainText
                    font.weight: Theme.boldWeight
                    elide: Text.ElideRight
                }
                UiText {
                    width: parent.width
                    text: row.reason
                    textFormat: Text.PlainText
                    color: Theme.muted
                    font.pixelSize: Theme.smallSize
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
            }
        }
        Column {
            width: parent.deviceWidth
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.lineGap
            UiText { width: parent.width; text: row.deviceName; textFormat: Text.PlainText; elide: Text.ElideRight }
            UiText {
                width: parent.width
                text: row.deviceDetail
                textFormat: Text.PlainText
                color: Theme.muted
                font.pixelSize: Theme.smallSize
                elide: Text.ElideRight
            }
        }
        Item {
            width: parent.riskWidth
            height: parent.height
            Badge { anchors.verticalCenter: parent.verticalCenter; text: row.riskLabel; tone: row.riskTone }
        }
        Column {
            width: parent.statusWidth
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.lineGap
            Badge { objectName: "actionStatus_" + row.recordId; text: row.statusLabel; tone: row.statusTone }
            UiText {
                visible: row.errorMessage !== ""
                width: parent.width
                text: row.errorMessage
                textFormat: Text.PlainText
                color: Theme.red
                font.pixelSize: Theme.captionSize
                elide: Text.ElideRight
            }
        }
        UiText {
            width: parent.requestedWidth
            anchors.verticalCenter: parent.verticalCenter
            text: row.createdText
            color: Theme.muted
            font.pixelSize: Theme.smallSize
        }
        Row {
            width: parent.buttonsWidth
            anchors.verticalCenter: parent.verticalCenter
            layoutDirection: Qt.RightToLeft
            spacing: Theme.spaceS
            HoverTip {
                visible: row.canCancel
                tip: "Aktion abbrechen"
                IconButton {
                    objectName: "cancelAction_" + row.recordId
                    iconName: "ban"
                    label: "Aktion abbrechen"
                    Accessible.name: label + ": " + row.accessibleTarget
                    enabled: !row.pending
                    onClicked: row.cancel(row.recordId)
                }
            }
            HoverTip {
                visible: row.canApprove
                tip: row.approveTooltip
                Button {
                    objectName: "approveAction_" + row.recordId
                    variant: "small"
                    iconName: "shieldCheck"
                    text: " Freigeben"
                    Accessible.name: "Freigeben: " + row.accessibleTarget
                    enabled: row.approveEnabled && !row.pending
                    Accessible.description: row.approveTooltip
                    onClicked: row.approve(row.recordId)
                }
            }
        }
    }
}
