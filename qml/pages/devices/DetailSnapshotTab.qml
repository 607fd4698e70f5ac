import QtQuick
import Tessivo.App
import Tessivo.Style

// Tab components and delegates reach the view by id; Qt 6.4's Loader cannot
// create bound components, so the linter cannot follow these ids.
// qmllint disable unqualified

// A tab of snapshot tables: containers and virtual machines, processes or services.
Column {
    id: root

    required property RootController controller
    required property string deviceId
    // [{category, key, title, icon}]: the key names the table ("snapshotTable_<key>")
    property var tables: []

    spacing: Theme.space2xl

    Repeater {
        model: root.tables
        delegate: SnapshotTableView {
            required property var modelData
            width: root.width
            controller: root.controller
            deviceId: root.deviceId
            category: modelData.category
            tableKey: modelData.key
            tableTitle: modelData.title
            tableIcon: modelData.icon
        }
    }
}
