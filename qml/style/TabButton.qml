import QtQuick
import QtQuick.Templates as T
import Tessivo.Style

// A page tab: plain text, blue and underlined while chosen (`current`). Built
// on the tab template, which is what assistive technology reads as a page
// tab (a button's role cannot be changed); it is selected while chosen.
// Clicking only asks for the tab, the strip decides, so it never checks
// itself. Enter and the accessibility Press action choose it, as with every
// button (see ButtonBase).
T.TabButton {
    id: control

    property bool current: false
    readonly property ButtonLook look: Theme.tabButton

    checkable: false
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    leftPadding: look.horizontalPadding
    rightPadding: look.horizontalPadding
    topPadding: look.verticalPadding
    bottomPadding: look.verticalPadding
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    font.family: Theme.fontFamily
    font.pixelSize: look.textSize
    font.weight: look.textWeight
    opacity: enabled ? 1 : look.disabledOpacity
    Accessible.name: text
    Accessible.selected: current
    // Written back when the template resets it as assistive technology connects.
    Accessible.onSelectedChanged: if (Accessible.selected !== current) Accessible.selected = current
    Accessible.onPressAction: control.clicked()
    Keys.onReturnPressed: control.clicked()
    Keys.onEnterPressed: control.clicked()

    contentItem: ButtonContent {
        text: control.text
        font: control.font
        color: control.current || control.hovered ? control.look.textActive : control.look.text
        iconSize: control.look.iconSize
        spacing: control.look.spacing
    }

    background: Rectangle {
        color: "transparent"
        FocusRing { shown: control.visualFocus; controlRadius: 0 }
        Rectangle {
            visible: control.current
            anchors.bottom: parent.bottom
            width: parent.width
            height: Theme.tabUnderline
            color: Theme.blue
        }
    }
}
