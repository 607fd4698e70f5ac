pragma ComponentBehavior: Bound

import QtQuick
import Tessivo
import Tessivo.App
import Tessivo.Style

// The devices page. Its body is made afresh for every effective device, so
// the search, the filter, the tab and the dialog start over then.
Column {
    id: root

    required property RootController controller
    // The ticks and a bulk run outlive the body made for each shown device.
    readonly property DeviceBulkRequest bulk: DeviceBulkRequest { controller: root.controller }

    objectName: "devicesPage"
    Keys.onEscapePressed: event => {
        event.accepted = root.bulk.selection.count > 0
        root.bulk.selection.clear()
    }

    DeviceBulkBar { width: root.width; bulk: root.bulk }

    Repeater {
        model: [root.controller.navigation.effectiveDeviceId]
        DevicesPageBody {
            required property string modelData
            width: root.width
            controller: root.controller
            selection: root.bulk.selection
            deviceId: modelData
        }
    }
}
