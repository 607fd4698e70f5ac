import QtQuick
import Tessivo
import Tessivo.App

// The devices page. The shell builds it once and keeps it; its view model
// starts the page's own state over for every effective device and whenever
// the page is left.
Column {
    id: root

    required property RootController controller

    objectName: "devicesPage"

    DevicesPageBody {
        width: root.width
        controller: root.controller
    }
}
