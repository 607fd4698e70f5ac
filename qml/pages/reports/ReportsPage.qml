pragma ComponentBehavior: Bound

import QtQuick
import Tessivo
import Tessivo.App
import Tessivo.Style

// The reports page: counters, the report history with save and share, the
// schedules with their switches, and the two dialogs over one form.
Column {
    id: root

    required property RootController controller
    readonly property ReportsViewModel viewModel: ReportsViewModel { controller: root.controller }

    objectName: "reportsPage"
    spacing: Theme.headerGap

    PageHeader {
        width: parent.width
        eyebrow: "Auswertung"
        title: "Berichte"
        detail: "Systemzustände dokumentieren, lokal exportieren und sicher teilen."
        Button {
            // Always shown: the window never becomes as narrow as the layout
            // that hides secondary page actions.
            objectName: "planReportButton"
            iconName: "calendarClock"
            text: " Bericht planen"
            onClicked: scheduleDialog.open()
        }
        Button {
            objectName: "createReportButton"
            variant: "primary"
            iconName: "plus"
            text: " Bericht erstellen"
            onClicked: generateDialog.open()
        }
    }

    Grid {
        objectName: "reportStats"
        width: parent.width
        columns: Window.width > Theme.breakpoint ? 4 : 2
        spacing: Theme.space2xl
        readonly property real tileWidth: (width - (columns - 1) * spacing) / columns
        CounterTile {
            objectName: "reportsTotal"
            width: parent.tileWidth
            iconName: "fileText"; tone: "blue"
            figure: root.viewModel.reportCount; caption: "Berichte gesamt"
        }
        CounterTile {
            objectName: "reportsCompleted"
            width: parent.tileWidth
            iconName: "checkCircle"; tone: "green"
            figure: root.viewModel.completedCount; caption: "Erfolgreich erzeugt"
        }
        CounterTile {
            objectName: "reportsSchedules"
            width: parent.tileWidth
            iconName: "calendarClock"; tone: "purple"
            figure: root.viewModel.activeScheduleCount; caption: "Aktive Zeitpläne"
        }
        CounterTile {
            objectName: "reportsStored"
            width: parent.tileWidth
            iconName: "hardDrive"; tone: "orange"
            figure: root.viewModel.storedSizeText; caption: "Gespeicherte PDFs"
        }
    }

    Panel {
        width: parent.width
        title: " Berichtshistorie"
        subtitle: "Gespeicherte Berichte bleiben bis zum Aufbewahrungsende erneut abrufbar."
        iconName: "history"

        Column {
            width: parent.width

            ReportTableHead { width: parent.width; visible: reportList.count > 0 }

            PlainList {
                id: reportList
                objectName: "reportsList"
                width: parent.width
                height: Math.min(contentHeight, 480)
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: root.viewModel.reports
                delegate: ReportRow {
                    width: reportList.width
                    onDownload: (key, share) => root.viewModel.download(key, share)
                }
            }

            EmptyState {
                objectName: "reportsEmpty"
                visible: reportList.count === 0
                width: parent.width
                implicitHeight: 200
                iconName: "fileText"
                title: "Noch keine Berichte"
                detail: "Erstellen Sie den ersten Geräte-, Zeitraum- oder Ereignisbericht."
            }
        }
    }

    Panel {
        width: parent.width
        title: " Automatische Berichte"
        subtitle: "Wiederkehrende Erzeugung nach lokaler Zeitzone"
        iconName: "fileClock"

        Column {
            width: parent.width

            PlainList {
                id: scheduleList
                objectName: "schedulesList"
                width: parent.width
                height: Math.min(contentHeight, 400)
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: root.viewModel.schedules
                delegate: ScheduleRow {
                    width: scheduleList.width
                    onToggle: key => root.viewModel.toggleSchedule(key)
                }
            }

            UiText {
                objectName: "schedulesEmpty"
                visible: scheduleList.count === 0
                x: Theme.space4xl
                height: 52
                verticalAlignment: Text.AlignVCenter
                text: "Noch kein Zeitplan eingerichtet."
                color: Theme.muted
            }
        }
    }

    ReportGenerateDialog {
        id: generateDialog
        viewModel: root.viewModel
    }
    ReportScheduleDialog {
        id: scheduleDialog
        viewModel: root.viewModel
    }
}
