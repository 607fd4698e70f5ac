import QtQuick
import Tessivo
import Tessivo.App
import Tessivo.Style

// Tab components and delegates reach the view by id; Qt 6.4's Loader cannot
// create bound components, so the linter cannot follow these ids.
// qmllint disable unqualified

// The storage tab: volume cards and the SMART disks.
Column {
    id: root

    required property RootController controller
    required property string deviceId
    readonly property DeviceStorageTab viewModel: DeviceStorageTab {
        controller: root.controller
        deviceId: root.deviceId
    }

    objectName: "detailStorageTab"
    spacing: Theme.space3xl

    PageHeader {
        width: parent.width
        titleSize: Theme.deviceTitleSize
        title: "Speicher und Laufwerke"
        detail: "Kapazität, Dateisysteme und SMART-Zustand"
    }

    EmptyState {
        visible: root.viewModel.volumes.count === 0
        width: parent.width
        iconName: "hardDrive"
        title: "Keine Laufwerksdaten verfügbar"
        detail: "Der Agent hat noch keine Dateisystemmetriken geliefert."
    }

    GridView {
        id: volumeGrid
        objectName: "volumeGrid"
        visible: count > 0
        width: parent.width
        height: Math.ceil(count / 2) * cellHeight
        interactive: false
        cellWidth: width / 2
        cellHeight: 150
        model: root.viewModel.volumes
        delegate: Item {
            id: volume
            required property string disk
            required property string mount
            required property string usedText
            required property string totalLine
            required property real percent
            required property string percentText
            required property string availableText
            width: volumeGrid.cellWidth
            height: volumeGrid.cellHeight
            Panel {
                anchors.fill: parent
                anchors.margins: Theme.spaceS
                Column {
                    x: Theme.space3xl
                    width: parent.width - 32
                    topPadding: Theme.space2xl
                    spacing: Theme.spaceS
                    Row {
                        spacing: Theme.spaceM
                        Icon { name: "hardDrive"; size: Theme.iconL; color: Theme.blue }
                        Column {
                            UiText { text: volume.disk; textFormat: Text.PlainText; font.weight: Theme.boldWeight }
                            UiText { text: volume.mount; textFormat: Text.PlainText; color: Theme.muted; font.pixelSize: Theme.captionSize }
                        }
                    }
                    Row {
                        spacing: Theme.spaceS
                        UiText { text: volume.usedText; font.pixelSize: Theme.tileFigureSize; font.weight: Theme.boldWeight }
                        UiText {
                            anchors.bottom: parent.bottom; anchors.bottomMargin: 3
                            text: volume.totalLine
                            color: Theme.muted
                            font.pixelSize: Theme.smallSize
                        }
                    }
                    Rectangle {
                        width: parent.width
                        height: 5
                        radius: height / 2
                        color: Theme.capacityTrack
                        Rectangle {
                            width: parent.width * volume.percent / 100
                            height: parent.height
                            radius: parent.radius
                            color: Theme.blue
                        }
                    }
                    Item {
                        width: parent.width
                        height: 14
                        UiText { text: volume.percentText; color: Theme.muted; font.pixelSize: Theme.captionSize }
                        UiText {
                            anchors.right: parent.right
                            text: volume.availableText
                            color: Theme.muted
                            font.pixelSize: Theme.captionSize
                        }
                    }
                }
            }
        }
    }

    Panel {
        width: parent.width
        title: "SMART-Diagnose"
        subtitle: root.viewModel.smartSubtitle
        iconName: "shieldCheck"

        EmptyState {
            visible: root.viewModel.disks.count === 0
            width: parent.width
            iconName: "shieldCheck"
            title: "SMART nicht verfügbar"
            detail: "Auf diesem System wurden keine SMART-Daten bereitgestellt. Bei virtuellen Maschinen ist das häufig erwartetes Verhalten."
        }
        GridView {
            id: diskGrid
            visible: count > 0
            x: Theme.spaceXl
            width: parent.width - 24
            // Four disks in a row where each has room for its figures.
            readonly property int columns: Math.max(1, Math.min(4, Math.floor(width / 180)))
            height: visible ? Math.ceil(count / columns) * cellHeight + 24 : 0
            topMargin: Theme.spaceXl
            interactive: false
            cellWidth: width / columns
            cellHeight: 86
            model: root.viewModel.disks
            delegate: Item {
                id: disk
                required property string label
                required property string verdict
                required property string verdictRole
                required property string detail
                width: diskGrid.cellWidth
                height: diskGrid.cellHeight
                Rectangle {
                    anchors.fill: parent
                    anchors.margins: 5
                    radius: Theme.radius
                    color: Theme.surface2
                    border.color: Theme.borderSoft
                    Column {
                        x: Theme.spaceXl
                        width: parent.width - 24
                        topPadding: Theme.spaceL
                        spacing: 5
                        UiText { width: parent.width; text: disk.label; textFormat: Text.PlainText; font.weight: Theme.boldWeight; elide: Text.ElideRight }
                        UiText {
                            text: disk.verdict
                            color: disk.verdictRole === "ok" ? Theme.green : disk.verdictRole === "failed" ? Theme.red : Theme.muted
                            font.pixelSize: Theme.smallSize
                            font.weight: Theme.boldWeight
                        }
                        // Wraps rather than elides: a cut figure ("2.41…") reads as another number.
                        UiText {
                            objectName: "smartDetail"
                            width: parent.width
                            text: disk.detail
                            color: Theme.muted
                            font.pixelSize: Theme.captionSize
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                        }
                    }
                }
            }
        }
    }
}
