import QtQuick
import Tessivo
import Tessivo.App
import Tessivo.Style

// Tab components and delegates reach the view by id; Qt 6.4's Loader cannot
// create bound components, so the linter cannot follow these ids.
// qmllint disable unqualified

// The detail area of the devices page: the tab bar and the chosen tab of
// one device. Each tab creates its own view model, so a tab starts over
// when it is opened again.
Column {
    id: root

    required property RootController controller
    required property string deviceId
    property int tab: DevicesViewModel.Overview
    // Alone the detail keeps its own tab; inside the devices page the page's
    // view model owns it, so that "Geräteeinstellungen" can open a tab too.
    property bool keepsOwnTab: true

    // A tab of the bar was chosen (by click, key or screen reader).
    signal tabChosen(int chosen)
    onTabChosen: chosen => { if (keepsOwnTab) tab = chosen }

    readonly property var tabs: [
        { tab: DevicesViewModel.Overview, key: "overview", label: "Übersicht" },
        { tab: DevicesViewModel.Performance, key: "performance", label: "Leistung" },
        { tab: DevicesViewModel.Storage, key: "storage", label: "Speicher" },
        { tab: DevicesViewModel.Network, key: "network", label: "Netzwerk" },
        { tab: DevicesViewModel.Workloads, key: "workloads", label: "Container & VMs" },
        { tab: DevicesViewModel.Processes, key: "processes", label: "Prozesse" },
        { tab: DevicesViewModel.Services, key: "services", label: "Dienste" },
        { tab: DevicesViewModel.Modules, key: "modules", label: "Module" }
    ]

    objectName: "deviceDetail"
    spacing: Theme.space4xl

    // Another device gets its tab afresh, as when the tab is opened again.
    onDeviceIdChanged: {
        tabLoader.active = false
        tabLoader.active = true
    }

    Rectangle {
        id: tabBar
        width: parent.width
        height: 38
        color: Theme.detailTabsBg
        Accessible.role: Accessible.PageTabList
        Accessible.name: "Gerätedetails"
        Row {
            height: tabBar.height
            spacing: Theme.space5xl
            Repeater {
                model: root.tabs
                delegate: Item {
                    id: tabEntry
                    required property var modelData
                    readonly property bool active: root.tab === tabEntry.modelData.tab
                    objectName: "detailTab_" + tabEntry.modelData.key
                    width: tabLabel.implicitWidth
                    height: tabBar.height
                    Accessible.role: Accessible.PageTab
                    Accessible.name: tabEntry.modelData.label
                    Accessible.selected: active
                    Accessible.onPressAction: root.tabChosen(tabEntry.modelData.tab)
                    activeFocusOnTab: true
                    Keys.onSpacePressed: root.tabChosen(tabEntry.modelData.tab)
                    Keys.onReturnPressed: root.tabChosen(tabEntry.modelData.tab)
                    Keys.onEnterPressed: root.tabChosen(tabEntry.modelData.tab)
                    UiText {
                        id: tabLabel
                        anchors.verticalCenter: parent.verticalCenter
                        text: tabEntry.modelData.label
                        color: tabEntry.active ? Theme.blue : tabMouse.containsMouse ? Theme.text : Theme.muted
                        font.weight: Theme.semiBoldWeight
                    }
                    Rectangle {
                        visible: tabEntry.active
                        anchors.bottom: parent.bottom
                        width: parent.width
                        height: Theme.rule
                        color: Theme.blue
                    }
                    FocusRing { shown: tabEntry.activeFocus; controlRadius: Theme.radiusXs }
                    MouseArea {
                        id: tabMouse
                        anchors.fill: parent
                        hoverEnabled: true
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root.tabChosen(tabEntry.modelData.tab)
                    }
                }
            }
        }
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: Theme.hairline; color: Theme.borderSoft }
    }

    Loader {
        id: tabLoader
        objectName: "detailTabLoader"
        width: parent.width
        sourceComponent: {
            switch (root.tab) {
            case DevicesViewModel.Performance: return performanceTab
            case DevicesViewModel.Storage: return storageTab
            case DevicesViewModel.Network: return networkTab
            case DevicesViewModel.Workloads: return workloadsTab
            case DevicesViewModel.Processes: return processesTab
            case DevicesViewModel.Services: return servicesTab
            case DevicesViewModel.Modules: return modulesTab
            }
            return overviewTab
        }
    }

    Component { id: overviewTab; DetailOverviewTab { controller: root.controller; deviceId: root.deviceId } }
    Component { id: performanceTab; DetailPerformanceTab { controller: root.controller; deviceId: root.deviceId } }
    Component { id: storageTab; DetailStorageTab { controller: root.controller; deviceId: root.deviceId } }
    Component { id: networkTab; DetailNetworkTab { controller: root.controller; deviceId: root.deviceId } }
    Component { id: modulesTab; DetailModulesTab { controller: root.controller; deviceId: root.deviceId } }
    Component {
        id: workloadsTab
        DetailSnapshotTab {
            objectName: "detailWorkloadsTab"
            controller: root.controller
            deviceId: root.deviceId
            tables: [{ category: SnapshotTable.Container, key: "container", title: "Container", icon: "layers" },
                     { category: SnapshotTable.VirtualMachine, key: "virtual_machine", title: "Virtuelle Maschinen",
                       icon: "package" }]
        }
    }
    Component {
        id: processesTab
        DetailSnapshotTab {
            objectName: "detailProcessesTab"
            controller: root.controller
            deviceId: root.deviceId
            tables: [{ category: SnapshotTable.Process, key: "process", title: "Laufende Prozesse", icon: "" }]
        }
    }
    Component {
        id: servicesTab
        DetailSnapshotTab {
            objectName: "detailServicesTab"
            controller: root.controller
            deviceId: root.deviceId
            tables: [{ category: SnapshotTable.Service, key: "service", title: "Dienste", icon: "" }]
        }
    }
}
