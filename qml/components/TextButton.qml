import QtQuick
import QtQuick.Templates as T
import Tessivo.Style

// A borderless accent-coloured text button, optionally with a small icon
// before or after its text.
T.Button {
    id: control

    property string iconName: ""
    property string trailingIconName: ""
    property color textColor: Theme.blue

    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    padding: 2
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    font.family: Theme.fontFamily
    font.pixelSize: 9
    font.weight: 700
    opacity: enabled ? (hovered ? 0.85 : 1) : 0.5
    Accessible.name: text

    contentItem: Row {
        spacing: 4
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            name: control.iconName
            visible: name !== ""
            size: 12
            color: control.textColor
        }
        UiText {
            anchors.verticalCenter: parent.verticalCenter
            text: control.text
            font: control.font
            color: control.textColor
        }
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            name: control.trailingIconName
            visible: name !== ""
            size: 12
            color: control.textColor
        }
    }

    background: Item {
        FocusRing { shown: control.visualFocus; controlRadius: 4 }
    }
}
