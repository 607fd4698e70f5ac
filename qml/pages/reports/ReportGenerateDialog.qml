import QtQuick
import Tessivo
import Tessivo.App
import Tessivo.Style

// "Bericht erstellen": the shared report fields and a title. Closes only
// itself on success; stays open with its entries on failure.
DialogFrame {
    id: dialog

    required property ReportsViewModel viewModel
    readonly property ReportForm form: viewModel.form

    objectName: "reportGenerateDialog"
    eyebrow: "Berichte & Export"
    title: "Bericht erstellen"
    submitText: "PDF erstellen"
    submitIcon: "fileText"
    busy: form.busy
    busyText: "Wird verarbeitet …"
    submitEnabled: form.canGenerate
    onSubmitted: {
        if (!form.canGenerate)
            return
        viewModel.generate().then(outcome => {
            if (outcome.ok)
                dialog.close()
        })
    }

    Column {
        width: parent.width
        spacing: Theme.space2xl

        UiText {
            width: parent.width
            text: "Tessivo fasst die ausgewählten Daten in einem privaten PDF zusammen."
            color: Theme.muted
            wrapMode: Text.Wrap
        }
        ReportFields {
            objectName: "generateFields"
            width: parent.width
            viewModel: dialog.viewModel
        }
        FormField {
            objectName: "reportTitle"
            width: parent.width
            label: "Titel (optional)"
            placeholderText: "z. B. Monatsbericht Produktion"
            maximumLength: 180
            text: dialog.form.title
            onTextEdited: dialog.form.title = text
            onAccepted: dialog.submitted()
        }
    }
}
