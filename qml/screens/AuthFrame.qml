import QtQuick
import Tessivo
import Tessivo.Style

// The two-panel frame of the sign-in and organisation-creation screens:
// brand panel left (1.1 parts), the card centred right (0.9 parts).
// Children go into the card.
Rectangle {
    id: root

    property alias brand: brandPanel
    default property alias cardContent: cardColumn.data
    property alias card: card

    color: Theme.loginBg

    BrandPanel {
        id: brandPanel
        width: Math.round(root.width * 1.1 / 2.0)
        height: root.height
    }

    Rectangle {
        id: loginPanel
        anchors.left: brandPanel.right
        anchors.right: parent.right
        height: parent.height
        color: Theme.loginPanel

        Flickable {
            anchors.fill: parent
            contentWidth: width
            contentHeight: Math.max(height, card.height + 48)
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            Rectangle {
                id: card
                width: Math.min(380, loginPanel.width - 48)
                height: cardColumn.implicitHeight + 60
                anchors.centerIn: parent
                radius: Theme.dialogRadius
                border.color: Theme.border
                gradient: Gradient {
                    GradientStop { position: 0; color: Theme.loginCardTop }
                    GradientStop { position: 1; color: Theme.loginCardBottom }
                }

                Column {
                    id: cardColumn
                    x: 30
                    y: 30
                    width: card.width - 60
                    spacing: Theme.space2xl
                }
            }
        }
    }
}
