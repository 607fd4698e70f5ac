import QtQuick
import QtQuick.Templates as T
import Tessivo.Style

// A destructive action: light red text on the soft red.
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
    font.pixelSize: 9
    font.weight: 700
    opacity: enabled ? 1 : 0.45
    Accessible.name: busy ? busyText : text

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
                color: Theme.dangerText
            }
            UiText {
                anchors.verticalCenter: parent.verticalCenter
                text: control.busy ? control.busyText : control.text
                font: control.font
                color: Theme.dangerText
            }
        }
    }

    background: Rectangle {
        radius: Theme.radius
        color: control.hovered ? Qt.lighter(Theme.redSoft, 1.2) : Theme.redSoft
        border.color: Theme.dangerBorder
        FocusRing { shown: control.visualFocus }
    }
}
