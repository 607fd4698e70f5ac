import QtQuick
import Tessivo
import Tessivo.App
import Tessivo.Style

// "Bericht planen": name, the shared report fields and the rhythm.
DialogFrame {
    id: dialog

    required property ReportsViewModel viewModel
    readonly property ReportForm form: viewModel.form

    objectName: "reportScheduleDialog"
    eyebrow: "Berichte & Export"
    title: "Bericht planen"
    submitText: "Zeitplan speichern"
    submitIcon: "fileText"
    busy: form.busy
    busyText: "Wird verarbeitet …"
    submitEnabled: form.canSchedule
    onSubmitted: {
        if (!form.canSchedule)
            return
        viewModel.createSchedule().then(outcome => {
            if (outcome.ok)
                dialog.close()
        })
    }

    Column {
        width: parent.width
        spacing: Theme.space2xl

        UiText {
            width: parent.width
            text: "Der Bericht wird automatisch erzeugt und sicher in der Historie gespeichert."
            color: Theme.muted
            wrapMode: Text.Wrap
        }
        FormField {
            objectName: "scheduleName"
            width: parent.width
            label: "Name"
            maximumLength: 120
            text: dialog.form.scheduleName
            hint: dialog.form.scheduleNameHint
            onTextEdited: dialog.form.scheduleName = text
            onAccepted: dialog.submitted()
        }
        ReportFields {
            objectName: "scheduleFields"
            width: parent.width
            viewModel: dialog.viewModel
        }
        Column {
            width: parent.width
            spacing: Theme.spaceS
            UiText { text: "Rhythmus"; color: Theme.secondaryText; font.weight: Theme.semiBoldWeight }
            Select {
                objectName: "scheduleFrequency"
                width: parent.width
                label: "Rhythmus"
                model: dialog.form.frequencyLabels
                currentIndex: dialog.form.frequencyIndex
                onActivated: index => dialog.form.frequencyIndex = index
            }
        }
    }
}
