import QtQuick
import Tessivo
import Tessivo.App
import Tessivo.Style

// The overview dashboard: four figures, the first devices and the latest
// alerts; everything shown comes from the view model.
Column {
    id: root

    required property RootController controller
    readonly property OverviewViewModel viewModel: OverviewViewModel { controller: root.controller }
    readonly property WorkspaceReload reload: root.controller.workspaceReload
    readonly property bool wide: width >= 900

    objectName: "overviewPage"
    spacing: Theme.headerGap

    PageHeader {
        width: parent.width
        eyebrow: "Live-Status"
        title: root.viewModel.greeting
        detail: root.viewModel.detail

        // A disabled button takes no hover: the tip sits on a wrapper.
        HoverTip {
            tip: root.reload.hint !== "" ? root.reload.hint : "Aktualisieren (F5)"
            Button {
                objectName: "reloadButton"
                variant: "secondary"
                iconName: "refresh"
                text: "Aktualisieren"
                busyText: "Wird aktualisiert …"
                busy: root.reload.reloading
                enabled: root.reload.canReload && !root.reload.reloading
                Accessible.name: "Aktualisieren"
                Accessible.description: root.reload.hint !== "" ? root.reload.hint : "F5"
                onClicked: root.reload.reload()
            }
        }
    }

    Grid {
        id: cards
        objectName: "summaryGrid"
        width: parent.width
        // Four in a row above the breakpoint, two at and below it.
        columns: Window.width > Theme.breakpoint ? 4 : 2
        spacing: Theme.space2xl
        readonly property real cardWidth: (width - (columns - 1) * spacing) / columns

        SummaryCard {
            objectName: "devicesCard"
            width: cards.cardWidth
            iconName: "monitor"
            accent: Theme.blue
            caption: "Geräte gesamt"
            figure: String(root.viewModel.devicesTotal)
            footer: [
                UiText { text: root.viewModel.online + " online"; color: Theme.green; font.weight: Theme.semiBoldWeight; font.pixelSize: Theme.captionSize },
                UiText { text: " · " + root.viewModel.offline + " offline"; color: Theme.muted2; font.pixelSize: Theme.captionSize }
            ]
        }
        SummaryCard {
            objectName: "criticalCard"
            width: cards.cardWidth
            iconName: "alertTriangle"
            accent: Theme.red
            caption: "Kritische Ereignisse"
            figure: String(root.viewModel.critical)
            linkText: "Anzeigen"
            onLinkClicked: root.controller.navigation.openAlerts()
            footer: [
                UiText { text: root.viewModel.activeAlerts + " aktive Meldungen"; color: Theme.muted2; font.pixelSize: Theme.captionSize }
            ]
        }
        SummaryCard {
            objectName: "reachabilityCard"
            width: cards.cardWidth
            iconName: "pulse"
            accent: Theme.green
            caption: "Aktuell erreichbar"
            figure: String(root.viewModel.reachability)
            unit: "%"
            footer: [
                UiText { text: "Aktueller Verbindungsstatus der Geräte"; color: Theme.muted2; font.pixelSize: Theme.captionSize }
            ]
        }
        SummaryCard {
            objectName: "cpuCard"
            width: cards.cardWidth
            iconName: "cpu"
            accent: Theme.purple
            caption: "Ø CPU-Auslastung"
            figure: root.viewModel.averageCpuText
            unit: root.viewModel.hasAverageCpu ? "%" : ""
            footer: [
                UiText { text: "Über alle Online-Geräte"; color: Theme.muted2; font.pixelSize: Theme.captionSize }
            ]
        }
    }

    Grid {
        id: columnsGrid
        width: parent.width
        columns: root.wide ? 2 : 1
        spacing: Theme.space2xl
        readonly property real alertsWidth: root.wide ? Math.max(300, width * 0.34) : width

        OverviewDevicesPanel {
            width: root.wide ? columnsGrid.width - columnsGrid.alertsWidth - columnsGrid.spacing : columnsGrid.width
            controller: root.controller
            viewModel: root.viewModel
        }
        OverviewAlertsPanel {
            width: columnsGrid.alertsWidth
            controller: root.controller
            viewModel: root.viewModel
        }
    }
}
