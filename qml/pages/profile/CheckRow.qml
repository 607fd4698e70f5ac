import QtQuick
import QtQuick.Templates as T
import Tessivo.Style

// A checkbox with its label at the right.
T.CheckBox {
    id: control

    implicitWidth: implicitContentWidth + leftPadding
    implicitHeight: Math.max(implicitContentHeight, implicitIndicatorHeight)
    leftPadding: 26
    spacing: Theme.spaceM
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.name: text

    indicator: Rectangle {
        y: (control.height - height) / 2
        width: 17
        height: 17
        radius: 4
        color: control.checked ? Theme.blue : Theme.inputBg
        border.color: control.checked ? Theme.blue : Theme.border
        Icon {
            anchors.centerIn: parent
            visible: control.checked
            name: "check"
            size: Theme.iconS
            color: Theme.onPrimary
        }
        FocusRing { shown: control.visualFocus; controlRadius: 4 }
    }

    contentItem: UiText {
        text: control.text
        textFormat: Text.PlainText
        color: Theme.secondaryText
        font.pixelSize: Theme.bodySize
        wrapMode: Text.Wrap
        verticalAlignment: Text.AlignVCenter
    }
}
