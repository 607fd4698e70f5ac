import QtQuick
import QtQuick.Templates as T
import Tessivo.Style

// The switch: 34 x 19 track, 13px knob that moves right when on.
T.Switch {
    id: control

    property string label: text

    implicitWidth: 34
    implicitHeight: 19
    padding: 0
    focusPolicy: Qt.StrongFocus
    Accessible.name: label
    // A switch that only asks for the change (checkable: false) is still read
    // as on or off; the template writes its own checkable state whenever
    // assistive technology connects, so it is set back.
    Accessible.onCheckableChanged: if (!Accessible.checkable) Accessible.checkable = true
    Component.onCompleted: Accessible.checkable = true
    Accessible.onPressAction: control.clicked()
    Keys.onReturnPressed: control.clicked()
    Keys.onEnterPressed: control.clicked()

    indicator: Rectangle {
        width: 34
        height: 19
        radius: Theme.radiusXl
        color: control.checked ? Theme.toggleOn : Theme.toggleOff
        opacity: control.enabled ? 1 : 0.5
        Behavior on color { ColorAnimation { duration: Theme.transitionMs } }

        Rectangle {
            x: control.checked ? 18 : 3
            anchors.verticalCenter: parent.verticalCenter
            width: 13
            height: 13
            radius: 6.5
            color: control.checked ? Theme.toggleKnobOn : Theme.toggleKnobOff
            Behavior on x { NumberAnimation { duration: Theme.transitionMs } }
        }
        FocusRing { shown: control.visualFocus; controlRadius: Theme.radiusXl }
    }
    contentItem: Item {}
}
