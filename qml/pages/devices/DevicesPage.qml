import QtQuick
import Tessivo
import Tessivo.App

// The devices page. The shell builds it once and keeps it; its view model
// starts the page's own state over for every effective device and whenever
// the page is left.
Column {
    id: root

    required property RootController controller
    // The ticks and a bulk run belong to the page: they outlive every device shown.
    readonly property DeviceBulkRequest bulk: DeviceBulkRequest { controller: root.controller }

    objectName: "devicesPage"
    Keys.onEscapePressed: event => {
        event.accepted = root.bulk.selection.count > 0
        root.bulk.selection.clear()
    }

    DeviceBulkBar { width: root.width; bulk: root.bulk }

    DevicesPageBody {
        width: root.width
        controller: root.controller
        selection: root.bulk.selection
    }
}
