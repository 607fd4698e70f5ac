import QtQuick
import Tessivo
import Tessivo.App
import Tessivo.Style

// Above the devices page: what is ticked in the list, one remote action for
// all of it (the request dialog for several devices), and the run's
// progress and outcome.
Column {
    id: root

    required property DeviceBulkRequest bulk

    spacing: Theme.spaceL
    bottomPadding: visible ? 12 : 0
    visible: bulk.selection.shownCount > 0 || bulk.run.running || bulk.run.hasResults

    SelectionBar {
        width: parent.width
        namePrefix: "devices"
        selection: root.bulk.selection
        exportBusy: root.bulk.controller?.tableExport.busy ?? false
        onExportSelected: root.bulk.exportSelectedCsv()
        Button {
            objectName: "requestForSelected"
            variant: "small"
            iconName: "play"
            text: "Aktion für Auswahl"
            enabled: !root.bulk.run.running
            onClicked: requestDialog.open()
        }
    }

    BulkResults {
        width: parent.width
        namePrefix: "devices"
        run: root.bulk.run
    }

    ActionRequestDialog {
        id: requestDialog
        objectName: "bulkRequestDialog"
        form: root.bulk.form
        targetsText: root.bulk.targetsText
        onSubmitRequested: {
            if (root.bulk.submit())
                requestDialog.close()
        }
    }
}
