import QtQuick
import QtQuick.Templates as T
import Tessivo.Style

// A secondary action: light grey text on the second surface.
T.Button {
    id: control

    property string iconName: ""
    property bool busy: false
    property string busyText: "Bitte warten …"
    property bool wide: false

    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    leftPadding: 12
    rightPadding: 12
    topPadding: 8
    bottomPadding: 8
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: Math.max(wide ? 40 : 0, implicitContentHeight + topPadding + bottomPadding)
    font.family: Theme.fontFamily
    font.pixelSize: 10
    font.weight: 650
    opacity: enabled ? 1 : 0.65
    Accessible.name: text

    contentItem: Item {
        implicitWidth: row.implicitWidth
        implicitHeight: row.implicitHeight
        Row {
            id: row
            anchors.centerIn: parent
            spacing: 6
            Icon {
                anchors.verticalCenter: parent.verticalCenter
                name: control.busy ? "refresh" : control.iconName
                visible: name !== ""
                spinning: control.busy
                size: 13
                color: control.hovered ? "white" : Theme.secondaryText
            }
            UiText {
                anchors.verticalCenter: parent.verticalCenter
                text: control.busy ? control.busyText : control.text
                font: control.font
                color: control.hovered ? "white" : Theme.secondaryText
            }
        }
    }

    background: Rectangle {
        radius: Theme.radius
        color: Theme.surface2
        border.color: control.hovered ? Theme.secondaryHoverBorder : Theme.border
        FocusRing { shown: control.visualFocus }
    }
}
