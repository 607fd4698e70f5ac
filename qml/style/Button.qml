import QtQuick
import Tessivo.Style

// The push button of every view. `variant` picks its look from the theme:
//   "primary"    the main action of a form or page: blue gradient, white text
//   "secondary"  a further action: light grey text on the second surface
//   "danger"     a destructive action: light red text on the soft red
//   "small"      compact, inside rows and filters; `active` marks the chosen
//                one of a group
//   "text"       borderless accent-coloured text (`textColor`)
// While busy it is disabled and shows a turning refresh icon and the busy text.
ButtonBase {
    id: control

    property string variant: "secondary"
    property string iconName: ""
    property string trailingIconName: ""
    property bool busy: false
    property string busyText: "Bitte warten …"
    property bool wide: false
    property bool active: false

    property color textColor: active || hovered ? look().textActive : look().text

    // The variant's look. A function rather than a property: bindings that
    // read a property may run before its own binding has, and see null.
    function look(): ButtonLook {
        switch (variant) {
        case "primary": return Theme.primaryButton
        case "danger": return Theme.dangerButton
        case "small": return Theme.smallButton
        case "text": return Theme.textButton
        }
        return Theme.secondaryButton
    }

    enabled: !busy
    leftPadding: look().horizontalPadding
    rightPadding: look().horizontalPadding
    topPadding: look().verticalPadding
    bottomPadding: look().verticalPadding
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: Math.max(wide ? Theme.wideButtonHeight : 0, implicitContentHeight + topPadding + bottomPadding)
    font.family: Theme.fontFamily
    font.pixelSize: look().textSize
    font.weight: look().textWeight
    opacity: enabled ? (hovered ? look().hoverOpacity : 1) : look().disabledOpacity
    Accessible.name: busy ? busyText : text

    contentItem: ButtonContent {
        iconName: control.busy ? "refresh" : control.iconName
        trailingIconName: control.busy ? "" : control.trailingIconName
        spinning: control.busy
        text: control.busy ? control.busyText : control.text
        font: control.font
        color: control.textColor
        iconSize: control.look().iconSize
        spacing: control.look().spacing
    }

    background: Rectangle {
        readonly property Gradient fillGradient: Gradient {
            GradientStop { position: 0; color: control.hovered ? control.look().fillHover : control.look().fill }
            GradientStop { position: 1; color: control.hovered ? control.look().fillEndHover : control.look().fillEnd }
        }

        radius: control.look().radius
        color: control.hovered ? control.look().fillHover : control.look().fill
        gradient: control.look().gradient ? fillGradient : undefined
        border.color: control.hovered ? control.look().borderHover : control.look().border
        FocusRing { shown: control.visualFocus; controlRadius: control.look().radius }
    }
}
