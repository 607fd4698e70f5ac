import QtQuick
import QtQuick.Templates as T
import Tessivo.Style

// A labelled multi-line field; `hint` is shown beneath it.
Column {
    id: root

    property string label
    property alias text: area.text
    property alias placeholderText: area.placeholderText
    property string hint: ""
    signal edited(string text)

    spacing: Theme.spaceS

    UiText { text: root.label; color: Theme.secondaryText; font.weight: Theme.semiBoldWeight }

    T.TextArea {
        id: area
        objectName: root.objectName !== "" ? root.objectName + "Input" : ""
        width: root.width
        implicitHeight: 84
        padding: Theme.spaceL
        wrapMode: TextEdit.Wrap
        color: Theme.text
        placeholderTextColor: Theme.muted2
        selectByMouse: true
        font.family: Theme.fontFamily
        font.pixelSize: Theme.inputTextSize
        Accessible.name: root.label
        // Tab moves on, as in every other field; a tab character has no place in a reason.
        Keys.onTabPressed: nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
        Keys.onBacktabPressed: nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason)
        onTextChanged: if (activeFocus) root.edited(text)

        background: Rectangle {
            radius: Theme.radius
            color: Theme.inputBg
            border.color: root.hint !== "" ? Theme.formErrorBorder : Theme.border
            FocusRing { shown: area.activeFocus }
        }
        UiText {
            x: area.leftPadding
            y: area.topPadding
            visible: area.text === ""
            text: area.placeholderText
            color: Theme.muted2
            font.pixelSize: Theme.inputTextSize
        }
    }

    UiText {
        width: root.width
        visible: root.hint !== ""
        text: root.hint
        color: Theme.formErrorText
        // Spoken as it appears, as the form's error box is.
        Accessible.role: Accessible.Notification
        Accessible.name: text
        Accessible.ignored: !visible
        font.pixelSize: Theme.smallSize
        wrapMode: Text.Wrap
    }
}
