import QtQuick
import QtQuick.Templates as T
import Tessivo.Style

// A hint above the item it is declared in (or `beside` it, on its right),
// shown after `delay` while `shown`.
// The bubble is made only while it is wanted: a long list carries none per
// row, and no style module is loaded for it.
Loader {
    id: root

    property string text
    property bool shown: false
    property int delay: 500
    // On the right: a hint of a stacked entry (the sidebar's) would cover
    // the entry above it and take its clicks.
    property bool beside: false

    active: shown && text !== ""

    // The bubble refers to this loader by id only.
    // qmllint disable unqualified
    sourceComponent: T.ToolTip {
        id: bubble
        parent: root.parent
        x: parent ? (root.beside ? parent.width + 6 : (parent.width - width) / 2) : 0
        y: root.beside && parent ? (parent.height - height) / 2 : -height - 4
        margins: Theme.spaceS
        padding: 7
        topPadding: 5
        bottomPadding: 5
        delay: root.delay
        // Opened once complete: an opening during creation skips the delay.
        Component.onCompleted: visible = true
        text: root.text
        closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutsideParent | T.Popup.CloseOnReleaseOutsideParent
        implicitWidth: Math.min(360, implicitContentWidth + leftPadding + rightPadding)
        implicitHeight: implicitContentHeight + topPadding + bottomPadding

        contentItem: UiText {
            text: bubble.text
            color: Theme.text
            font.pixelSize: Theme.smallSize
            wrapMode: Text.Wrap
        }
        background: Rectangle {
            radius: Theme.radiusS
            color: Theme.surface3
            border.color: Theme.border
        }
    }
    // qmllint enable unqualified
}
