pragma ComponentBehavior: Bound

import QtQuick
import Tessivo
import Tessivo.App
import Tessivo.Style

// "Ereignisse": the first four alerts of the list, whatever their status.
// A row leads to the alerts page, as its chevron promises.
Panel {
    id: root

    required property RootController controller
    required property OverviewViewModel viewModel

    objectName: "overviewAlerts"
    title: "Ereignisse"
    subtitle: "Zuletzt aufgetreten"
    iconName: "bell"

    headerActions: Button {
        objectName: "allAlertsButton"
        variant: "text"
        text: "Alle"
        trailingIconName: "chevronRight"
        Accessible.name: "Alle Ereignisse"
        onClicked: root.controller.navigation.openAlerts()
    }

    Column {
        width: root.width

        PlainList {
            objectName: "overviewAlertList"
            x: Theme.space4xl
            width: parent.width - 36
            height: contentHeight
            interactive: false
            model: root.viewModel.alertRows
            delegate: RowButton {
                id: alertButton
                required property string id
                required property string severityTone
                required property string severityIcon
                required property string title
                required property string deviceName
                required property string timeText
                required property int index
                objectName: "overviewAlert_" + id
                width: ListView.view.width
                implicitHeight: feedRow.implicitHeight
                Accessible.name: feedRow.Accessible.name
                AlertFeedRow {
                    id: feedRow
                    anchors.fill: parent
                    severityTone: alertButton.severityTone
                    severityIcon: alertButton.severityIcon
                    title: alertButton.title
                    deviceName: alertButton.deviceName
                    timeText: alertButton.timeText
                    separator: alertButton.index < alertButton.ListView.view.count - 1
                }
                onClicked: root.controller.navigation.openAlerts()
            }
        }

        EmptyState {
            visible: root.viewModel.alertRows.count === 0
            width: parent.width
            iconName: "bell"
            title: "Keine Ereignisse"
            detail: "Es liegen keine Meldungen vor."
        }
    }
}
