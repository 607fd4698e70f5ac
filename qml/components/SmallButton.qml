import QtQuick
import QtQuick.Templates as T
import Tessivo.Style

// A compact button inside rows and filters; `active` marks the chosen one of
// a group.
T.Button {
    id: control

    property string iconName: ""
    property bool active: false

    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    leftPadding: 7
    rightPadding: 7
    topPadding: 5
    bottomPadding: 5
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    font.family: Theme.fontFamily
    font.pixelSize: 7
    font.weight: 650
    opacity: enabled ? 1 : 0.5
    Accessible.name: text

    contentItem: Row {
        spacing: 4
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            name: control.iconName
            visible: name !== ""
            size: 11
            color: control.active || control.hovered ? "white" : Theme.secondaryText
        }
        UiText {
            anchors.verticalCenter: parent.verticalCenter
            text: control.text
            font: control.font
            color: control.active || control.hovered ? "white" : Theme.secondaryText
        }
    }

    background: Rectangle {
        radius: 6
        color: control.hovered ? Qt.lighter(Theme.surface3, 1.15) : Theme.surface3
        border.color: Theme.smallBorder
        FocusRing { shown: control.visualFocus; controlRadius: 6 }
    }
}
