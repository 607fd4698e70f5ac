import QtQuick
import QtQuick.Templates as T
import Tessivo.Style

// The highlighted check box that confirms a risky request was reviewed.
T.CheckBox {
    id: control

    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: Math.max(implicitContentHeight, 20) + topPadding + bottomPadding
    padding: Theme.spaceL
    leftPadding: 40
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.name: text

    indicator: Rectangle {
        x: Theme.spaceXl
        anchors.verticalCenter: parent.verticalCenter
        width: Theme.checkBoxSize
        height: Theme.checkBoxSize
        radius: Theme.radiusS
        color: control.checked ? Theme.orange : Theme.inputBg
        border.color: control.checked ? Theme.orange : Theme.border
        Icon {
            anchors.centerIn: parent
            visible: control.checked
            name: "check"
            size: Theme.iconS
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
