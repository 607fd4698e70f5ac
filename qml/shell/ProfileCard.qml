import QtQuick
import Tessivo.Style

// The sidebar's foot: avatar with initials, display name and e-mail, and a
// chevron; opens the profile page.
ButtonBase {
    id: control

    property string initials
    property string displayName
    property string email

    padding: Theme.spaceM
    implicitWidth: 200
    implicitHeight: Theme.avatarSize + topPadding + bottomPadding
    Accessible.name: "Profil öffnen"
    Accessible.description: displayName + ", " + email + ", Strg+,"

    Tip {
        shown: control.hovered
        text: "Profil öffnen (Strg+,)"
        delay: 600
    }

    // The content is always shown, so creating it at once costs nothing;
    // its parts need ids to lay out against each other.
    // qmllint disable deferred-property-id
    contentItem: Item {
        Rectangle {
            id: avatar
            objectName: "avatar"
            anchors.verticalCenter: parent.verticalCenter
            width: Theme.avatarSize
            height: Theme.avatarSize
            radius: Theme.radiusL
            color: Theme.avatarBg
            border.color: Theme.avatarBorder
            UiText {
                objectName: "avatarInitials"
                anchors.centerIn: parent
                text: control.initials
                color: Theme.avatarText
                font.pixelSize: Theme.bodySize
                font.weight: Theme.extraBoldWeight
            }
        }
        Column {
            anchors.left: avatar.right
            anchors.leftMargin: Theme.spaceL
            anchors.right: chevron.left
            anchors.rightMargin: Theme.spaceS
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.spaceXxs
            UiText {
                objectName: "profileName"
                width: parent.width
                text: control.displayName
                font.pixelSize: Theme.leadSize
                font.weight: Theme.semiBoldWeight
                elide: Text.ElideRight
            }
            UiText {
                objectName: "profileEmail"
                width: parent.width
                text: control.email
                color: Theme.muted2
                font.pixelSize: Theme.smallSize
                elide: Text.ElideRight
            }
        }
        Icon {
            id: chevron
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            name: "chevronRight"
            size: Theme.iconM
            color: Theme.muted2
        }
    }
    // qmllint enable deferred-property-id

    background: Rectangle {
        radius: Theme.radiusL
        color: control.hovered ? Theme.surface : "transparent"
        border.color: control.hovered ? Theme.border : "transparent"
        FocusRing { shown: control.visualFocus; controlRadius: Theme.radiusL }
    }
}
