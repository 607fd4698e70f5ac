pragma ComponentBehavior: Bound

import QtQuick
import Tessivo
import Tessivo.App
import Tessivo.Style

// The read-only detail of one alert, re-read from the newest Workspace;
// "Bestätigen" while the alert is open.
DialogFrame {
    id: dialog

    required property AlertsViewModel viewModel
    readonly property var detail: viewModel.detail

    objectName: "alertDetailDialog"
    eyebrow: "Ereignis"
    title: detail.title ?? "Ereignis"
    dialogWidth: 520
    submitText: "Bestätigen"
    submitIcon: "check"
    showActions: detail.canAcknowledge === true
    busy: detail.pending === true
    busyText: "Wird bestätigt …"
    onSubmitted: viewModel.acknowledge(viewModel.detailId)

    Column {
        width: parent.width
        spacing: Theme.spaceM

        Repeater {
            model: [
                { label: "Gerät", value: dialog.detail.deviceName ?? "" },
                { label: "Metrik", value: dialog.detail.metricKey ?? "" },
                { label: "Priorität", value: dialog.detail.severityLabel ?? "" },
                { label: "Status", value: dialog.detail.statusLabel ?? "" },
                { label: "Wert und Schwelle", value: dialog.detail.valueLine ?? "" },
                { label: "Zuerst ausgelöst", value: dialog.detail.firstText ?? "" },
                { label: "Zuletzt ausgelöst", value: dialog.detail.lastDateText ?? "" },
                { label: "Vorkommen", value: dialog.detail.occurrences ?? "" },
                { label: "Bestätigt am", value: dialog.detail.acknowledgedText ?? "" },
                { label: "Notiz zur Bestätigung", value: dialog.detail.acknowledgmentNote ?? "" },
                { label: "Gelöst am", value: dialog.detail.resolvedText ?? "" },
                { label: "Notiz zur Lösung", value: dialog.detail.resolutionNote ?? "" }
            ]
            delegate: Row {
                required property var modelData
                width: parent.width
                spacing: Theme.spaceXl
                UiText {
                    width: 170
                    text: parent.modelData.label
                    color: Theme.muted
                    font.pixelSize: Theme.smallSize
                }
                UiText {
                    width: parent.width - 182
                    text: parent.modelData.value
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: Theme.smallSize
                }
            }
        }
    }
}
