import QtQuick
import Tessivo
import Tessivo.Style

// While the first Workspace load after sign-in runs: what is loaded and how
// far (requests finished of those started).
Rectangle {
    id: root

    property int done: 0
    property int started: 0

    objectName: "loadingScreen"
    color: Theme.loginPanel

    Column {
        anchors.centerIn: parent
        width: 320
        spacing: Theme.space2xl

        BrandMark { anchors.horizontalCenter: parent.horizontalCenter; large: true }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Theme.spaceM
            Icon { anchors.verticalCenter: parent.verticalCenter; name: "refresh"; spinning: true; size: Theme.iconL; color: Theme.blue }
            UiText {
                anchors.verticalCenter: parent.verticalCenter
                text: "Arbeitsbereich wird geladen …"
                font.pixelSize: Theme.loadingTitleSize
                font.weight: Theme.semiBoldWeight
            }
        }
        Rectangle {
            width: parent.width
            height: 5
            radius: 2.5
            color: Theme.loadingTrack
            Accessible.role: Accessible.ProgressBar
            Accessible.name: progressText.text
            Rectangle {
                objectName: "loadingFill"
                width: root.started > 0 ? parent.width * Math.min(1, root.done / root.started) : 0
                height: parent.height
                radius: parent.radius
                color: Theme.blue
                Behavior on width { NumberAnimation { duration: 120 } }
            }
        }
        UiText {
            id: progressText
            objectName: "loadingProgress"
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.done + " von " + root.started + " Anfragen abgeschlossen"
            color: Theme.muted
            font.pixelSize: Theme.bodySize
        }
    }
}
