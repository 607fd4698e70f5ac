import QtQuick
import QtQuick.Templates as T
import Tessivo.Style

// The main action of a form or page: blue gradient, white text. While busy it
// is disabled and shows a turning refresh icon and the busy text.
T.Button {
    id: control

    property string iconName: ""
    property bool busy: false
    property string busyText: "Bitte warten …"
    property bool wide: false

    enabled: !busy
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    leftPadding: 13
    rightPadding: 13
    topPadding: 9
    bottomPadding: 9
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: Math.max(wide ? 40 : 0, implicitContentHeight + topPadding + bottomPadding)
    font.family: Theme.fontFamily
    font.pixelSize: 11
    font.weight: 700
    opacity: enabled ? 1 : 0.65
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
                color: "white"
            }
            UiText {
                anchors.verticalCenter: parent.verticalCenter
                text: control.busy ? control.busyText : control.text
                font: control.font
                color: "white"
            }
        }
    }

    background: Rectangle {
        radius: Theme.radius
        border.color: Theme.primaryBorder
        gradient: Gradient {
            GradientStop { position: 0; color: control.hovered ? Qt.lighter(Theme.primaryTop, 1.1) : Theme.primaryTop }
            GradientStop { position: 1; color: control.hovered ? Qt.lighter(Theme.primaryBottom, 1.1) : Theme.primaryBottom }
        }
        FocusRing { shown: control.visualFocus }
    }
}
