import QtQuick
import Tessivo
import Tessivo.Style

// One device of the overview table: a single button that opens the device.
RowButton {
    id: root

    required property string name
    required property string hostname
    required property string platform
    required property string status
    required property var cpu
    required property bool cpuWarning
    required property var memory
    required property bool memoryWarning
    required property var storage
    required property bool storageWarning
    required property string accessibleSummary
    property var columnWidths: []

    implicitHeight: 58
    Accessible.name: accessibleSummary

    background: Rectangle {
        color: root.hovered ? Theme.surface2 : "transparent"
        Rectangle { width: parent.width; height: Theme.hairline; color: Theme.borderSoft; anchors.bottom: parent.bottom }
    }

    contentItem: Row {
        leftPadding: Theme.space4xl
        spacing: 0
        Row {
            width: root.columnWidths[0] ?? 200
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.spaceL
            PlatformIcon { platform: root.platform; anchors.verticalCenter: parent.verticalCenter }
            Column {
                width: parent.width - 50
                anchors.verticalCenter: parent.verticalCenter
                UiText {
                    width: parent.width
                    text: root.name
                    elide: Text.ElideRight
                    font.weight: Theme.semiBoldWeight
                }
                UiText {
                    width: parent.width
                    text: root.hostname
                    elide: Text.ElideRight
                    color: Theme.muted2
                    font.pixelSize: Theme.captionSize
                }
            }
        }
        Item {
            width: root.columnWidths[1] ?? 100
            height: root.height
            StatusPill { status: root.status; compact: true; anchors.verticalCenter: parent.verticalCenter }
        }
        Item {
            width: root.columnWidths[2] ?? 100
            height: root.height
            UsageBar { label: "CPU"; value: root.cpu; warning: root.cpuWarning; width: parent.width - 16; anchors.verticalCenter: parent.verticalCenter }
        }
        Item {
            width: root.columnWidths[3] ?? 100
            height: root.height
            UsageBar { label: "RAM"; value: root.memory; warning: root.memoryWarning; width: parent.width - 16; anchors.verticalCenter: parent.verticalCenter }
        }
        Item {
            width: root.columnWidths[4] ?? 100
            height: root.height
            UsageBar { label: "Speicher"; value: root.storage; warning: root.storageWarning; width: parent.width - 16; anchors.verticalCenter: parent.verticalCenter }
        }
        Item {
            width: 30
            height: root.height
            Icon { name: "chevronRight"; size: Theme.iconM; color: Theme.muted2; anchors.centerIn: parent }
        }
    }
}
