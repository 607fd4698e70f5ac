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

    objectName: "devicesPage"

    Repeater {
        model: [root.controller.navigation.effectiveDeviceId]
        DevicesPageBody {
            required property string modelData
            width: root.width
            controller: root.controller
            deviceId: modelData
        }
    }
}
