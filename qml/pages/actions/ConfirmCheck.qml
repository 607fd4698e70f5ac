import QtQuick
import QtQuick.Templates as T
import Tessivo.Style

// The highlighted check box that confirms a risky request was reviewed.
T.CheckBox {
    id: control

    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: Math.max(implicitContentHeight, 20) + topPadding + bottomPadding
    padding: 10
    leftPadding: 40
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.name: text

    indicator: Rectangle {
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        width: 18
        height: 18
        radius: 5
        color: control.checked ? Theme.orange : Theme.inputBg
        border.color: control.checked ? Theme.orange : Theme.border
        Icon {
            anchors.centerIn: parent
            visible: control.checked
            name: "check"
            size: 12
            color: Theme.onPrimary
        }
    }
    contentItem: UiText {
        text: control.text
        wrapMode: Text.Wrap
        font.pixelSize: Theme.smallSize
        font.weight: Theme.semiBoldWeight
    }
    background: Rectangle {
        radius: Theme.radius
        color: Theme.orangeSoft
        border.color: Theme.orange
        FocusRing { shown: control.visualFocus }
    }
}
