pragma ComponentBehavior: Bound

import QtQuick
import Tessivo.App
import Tessivo.Style

// The eight tabs of the detail pane; the active one is marked.
Flickable {
    id: root

    required property DevicesViewModel viewModel

    implicitHeight: tabs.implicitHeight
    contentWidth: tabs.implicitWidth
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    clip: true
    Accessible.role: Accessible.PageTabList
    Accessible.name: "Gerätedetails"

    Row {
        id: tabs
        spacing: 6
        Repeater {
            model: [
                { key: "overview", label: "Übersicht" },
                { key: "performance", label: "Leistung" },
                { key: "storage", label: "Speicher" },
                { key: "network", label: "Netzwerk" },
                { key: "workloads", label: "Container & VMs" },
                { key: "processes", label: "Prozesse" },
                { key: "services", label: "Dienste" },
                { key: "modules", label: "Module" }
            ]
            Button {
                required property var modelData
                objectName: "tab_" + modelData.key
                variant: "small"
                active: root.viewModel.tab === modelData.key
                text: modelData.label
                Accessible.role: Accessible.PageTab
                Accessible.name: modelData.label
                onClicked: root.viewModel.tab = modelData.key
            }
        }
    }
}
