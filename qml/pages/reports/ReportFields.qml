import QtQuick
import Tessivo.App
import Tessivo.Style

// The report fields both dialogs share: kind, device (for device reports)
// and period, all bound to the page's one form.
Column {
    id: root

    required property ReportsViewModel viewModel
    readonly property ReportForm form: viewModel.form

    spacing: Theme.space2xl

    Column {
        width: parent.width
        spacing: Theme.spaceS
        UiText { text: "Berichtstyp"; color: Theme.secondaryText; font.weight: Theme.semiBoldWeight }
        Select {
            objectName: root.objectName + "Kind"
            width: parent.width
            label: "Berichtstyp"
            model: root.form.kindLabels
            currentIndex: root.form.kindIndex
            onActivated: index => root.form.kindIndex = index
        }
    }

    Column {
        visible: root.form.showDevice
        width: parent.width
        spacing: Theme.spaceS
        UiText { text: "Gerät"; color: Theme.secondaryText; font.weight: Theme.semiBoldWeight }
        Select {
            objectName: root.objectName + "Device"
            width: parent.width
            label: "Gerät"
            model: root.viewModel.deviceOptions
            textRole: "label"
            currentIndex: root.viewModel.deviceIndex
            onActivated: index => root.viewModel.deviceIndex = index
        }
        UiText {
            visible: root.viewModel.deviceOptions.length === 0
            text: "Keine Geräte vorhanden"
            color: Theme.formErrorText
            font.pixelSize: Theme.smallSize
        }
    }

    Column {
        width: parent.width
        spacing: Theme.spaceS
        UiText { text: "Zeitraum"; color: Theme.secondaryText; font.weight: Theme.semiBoldWeight }
        Select {
            objectName: root.objectName + "Period"
            width: parent.width
            label: "Zeitraum"
            model: root.form.periodLabels
            currentIndex: root.form.periodIndex
            onActivated: index => root.form.periodIndex = index
        }
    }
}
