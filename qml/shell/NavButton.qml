import QtQuick
import Tessivo.Style

// One main navigation entry: icon, label and an optional count badge. The
// active one carries a blue bar on its inner left edge.
ButtonBase {
    id: control

    property string iconName
    property bool active: false
    property int badgeCount: 0
    // The key that opens the page too ("Strg+1"): in the tooltip and read
    // as the description.
    property string shortcut: ""

    leftPadding: Theme.spaceXl
    rightPadding: Theme.spaceXl
    topPadding: Theme.spaceL
    bottomPadding: Theme.spaceL
    implicitWidth: 180
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    font.family: Theme.fontFamily
    font.pixelSize: Theme.navSize
    font.weight: Theme.semiBoldWeight
    Accessible.name: text
    kind: "choice"
    current: active
    hint: shortcut

    Tip {
        shown: control.hovered && control.shortcut !== ""
        text: control.text + " (" + control.shortcut + ")"
        delay: 600
        beside: true
    }

    // The content is always shown, so creating it at once costs nothing;
    // its parts need ids to lay out against each other.
    // qmllint disable deferred-property-id
    contentItem: Item {
        implicitHeight: Math.max(17, label.implicitHeight)
        Icon {
            id: icon
            anchors.verticalCenter: parent.verticalCenter
            name: control.iconName
            size: Theme.iconL
            color: control.active ? Theme.blue : (control.hovered ? Theme.text : Theme.muted)
            Behavior on color { ColorAnimation { duration: Theme.navTransitionMs } }
        }
        UiText {
            id: label
            anchors.left: icon.right
            anchors.leftMargin: Theme.spaceL
            anchors.right: badge.visible ? badge.left : parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: control.text
            font: control.font
            elide: Text.ElideRight
            color: control.active ? Theme.navActiveText : (control.hovered ? Theme.text : Theme.muted)
            Behavior on color { ColorAnimation { duration: Theme.navTransitionMs } }
        }
        Rectangle {
            id: badge
            objectName: control.objectName + "Badge"
            visible: control.badgeCount > 0
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(20, badgeText.implicitWidth + 10)
            height: 18
            radius: Theme.radiusXl
            color: Theme.redSoft
            Accessible.role: Accessible.StaticText
            Accessible.name: control.badgeCount + " offen"
            // A hidden item stays in the accessible tree unless ignored.
            Accessible.ignored: !visible
            UiText {
                id: badgeText
                anchors.centerIn: parent
                text: control.badgeCount
                color: Theme.badgeText
                font.pixelSize: Theme.bodySize
                font.weight: Theme.boldWeight
            }
        }
    }
    // qmllint enable deferred-property-id

    background: Rectangle {
        radius: Theme.radiusM
        color: control.active ? Theme.navActiveBg : (control.hovered ? Theme.navHover : "transparent")
        Behavior on color { ColorAnimation { duration: Theme.navTransitionMs } }
        Rectangle {
            visible: control.active
            x: 0
            anchors.verticalCenter: parent.verticalCenter
            width: 2
            height: parent.height - 14
            radius: 1
            color: Theme.blue
        }
        FocusRing { shown: control.visualFocus; controlRadius: Theme.radiusM }
    }
}
