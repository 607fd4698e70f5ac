pragma ComponentBehavior: Bound

import QtQuick
import Tessivo.App
import Tessivo.Style

// Progress and outcome of a bulk action: "3 von 12" while it runs, then
// every record with its outcome and, when some failed, "Fehlgeschlagene
// erneut versuchen" (only those are sent again).
Rectangle {
    id: root

    required property BulkRun run
    property string namePrefix: ""

    visible: run.running || run.hasResults
    implicitHeight: visible ? content.implicitHeight + 24 : 0
    radius: Theme.radius
    color: Theme.surface2
    border.color: run.needsCheck ? Theme.red : Theme.borderSoft

    Column {
        id: content
        x: Theme.spaceXl
        y: 12
        width: parent.width - 24
        spacing: Theme.spaceM

        Item {
            width: parent.width
            height: Math.max(summaryText.implicitHeight, buttons.height)
            UiText {
                id: summaryText
                objectName: root.namePrefix + "BulkSummary"
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - buttons.width - 12
                text: root.run.summary
                wrapMode: Text.Wrap
                font.weight: Theme.semiBoldWeight
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Row {
                id: buttons
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: Theme.spaceS
                UiText {
                    objectName: root.namePrefix + "BulkProgress"
                    visible: root.run.running
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.run.progressText
                    color: Theme.muted
                    Accessible.role: Accessible.ProgressBar
                    Accessible.name: "Fortschritt: " + text
                }
                Button {
                    objectName: root.namePrefix + "BulkRetry"
                    visible: root.run.canRetry
                    variant: "small"
                    iconName: "refresh"
                    text: "Fehlgeschlagene erneut versuchen"
                    onClicked: root.run.retryFailed()
                }
                Button {
                    objectName: root.namePrefix + "BulkDismiss"
                    visible: !root.run.running
                    variant: "text"
                    text: "Schließen"
                    Accessible.name: "Ergebnisliste schließen"
                    onClicked: root.run.dismiss()
                }
            }
        }

        ListView {
            objectName: root.namePrefix + "BulkResultList"
            width: parent.width
            height: Math.min(contentHeight, 200)
            clip: true
            interactive: contentHeight > height
            model: root.run.results
            delegate: Row {
                id: entry
                required property var modelData
                width: ListView.view.width
                height: 24
                spacing: Theme.spaceL
                Accessible.role: Accessible.ListItem
                Accessible.name: modelData.label + ": " + modelData.text
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 8
                    height: 8
                    radius: width / 2
                    color: entry.modelData.outcome === "done" ? Theme.green
                         : entry.modelData.outcome === "approval" ? Theme.orange
                         : entry.modelData.outcome === "skipped" || entry.modelData.outcome === "" ? Theme.grey
                         : Theme.red
                }
                UiText {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 220
                    text: entry.modelData.label
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pixelSize: Theme.smallSize
                }
                UiText {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 250
                    text: entry.modelData.text
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: Theme.muted
                    font.pixelSize: Theme.smallSize
                }
            }
        }
    }
}
