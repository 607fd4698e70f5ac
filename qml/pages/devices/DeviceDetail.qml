import QtQuick
import Tessivo
import Tessivo.App

// The tabs of one device. Placeholder with the final interface until the
// tab views land.
Item {
    id: root

    required property RootController controller
    required property string deviceId
    property string tab: "overview"

    objectName: "deviceDetail"
    implicitHeight: 240

    EmptyState {
        width: parent.width
        iconName: "monitor"
        title: "Keine Daten verfügbar"
        detail: ""
    }
}
