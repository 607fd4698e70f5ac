pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import Tessivo.Style

// A drop-down list in the theme. `model` is a list of entries; `textRole`
// names the shown member of object entries.
T.ComboBox {
    id: control

    property string label: ""
    property color fieldColor: Theme.surface2

    implicitWidth: 180
    implicitHeight: Theme.controlHeight
    leftPadding: Theme.spaceL
    rightPadding: 28
    font.family: Theme.fontFamily
    font.pixelSize: Theme.inputTextSize
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.name: label
    Accessible.role: Accessible.ComboBox

    delegate: T.ItemDelegate {
        id: entry
        required property var modelData
        required property int index
        width: ListView.view ? ListView.view.width : implicitWidth
        implicitHeight: Theme.controlHeightS
        leftPadding: Theme.spaceL
        rightPadding: Theme.spaceL
        highlighted: control.highlightedIndex === index
        hoverEnabled: true
        text: control.textRole ? modelData[control.textRole] : modelData
        Accessible.name: text
        contentItem: UiText {
            text: entry.text
            font.pixelSize: Theme.inputTextSize
            color: control.currentIndex === entry.index ? Theme.blue : Theme.text
            elide: Text.ElideRight
            verticalAlignment: Text.AlignVCenter
        }
        background: Rectangle {
            radius: Theme.radiusS
            color: entry.highlighted || entry.hovered ? Theme.surface3 : "transparent"
        }
    }

    indicator: Icon {
        x: control.width - width - 9
        anchors.verticalCenter: parent.verticalCenter
        name: "chevronDown"
        size: Theme.iconM
        color: Theme.muted
    }

    contentItem: UiText {
        text: control.displayText
        font: control.font
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    background: Rectangle {
        radius: Theme.radius
        color: control.fieldColor
        border.color: control.hovered || control.popup.visible ? Theme.secondaryHoverBorder : Theme.border
        FocusRing { shown: control.visualFocus }
    }

    popup: T.Popup {
        y: control.height + 4
        width: control.width
        implicitHeight: Math.min(contentItem.implicitHeight + topPadding + bottomPadding, 280)
        padding: Theme.spaceXs

        // Follows the entry chosen with the arrow keys into view, at once:
        // a moving highlight would keep the window drawing for a second.
        contentItem: ListView {
            clip: true
            implicitHeight: contentHeight
            model: control.delegateModel
            currentIndex: control.highlightedIndex
            highlightMoveDuration: 0
            highlightResizeDuration: 0
        }

        background: Rectangle {
            radius: Theme.radiusM
            color: Theme.surface2
            border.color: Theme.border
        }
    }
}
