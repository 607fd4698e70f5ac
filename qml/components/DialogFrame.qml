import QtQuick
import QtQuick.Templates as T
import Tessivo.Style

// The frame of every dialog: modal above a dimmed, blurred backdrop that
// blocks the page; closes only through its close button, "Abbrechen" or a
// successful submission (the page calls close()). Children form the body.
T.Popup {
    id: dialog

    property string eyebrow
    property string title
    property string submitText
    property string submitIcon: ""
    property string busyText: "Bitte warten …"
    property bool busy: false
    property bool submitEnabled: true
    property bool showActions: true
    property real dialogWidth: 420
    default property alias body: bodyColumn.data

    // The primary button was pressed (or Enter in a field that forwards it).
    signal submitted()
    // Closed by hand: the close button or "Abbrechen".
    signal dismissed()

    function dismiss() {
        close()
        dismissed()
    }

    // The first control of the body, or the primary button where the body
    // has none (or it is disabled), takes the focus: a keyboard or screen
    // reader user starts where the work is, not on the unnamed frame.
    function focusFirst() {
        for (let item = closeButton.nextItemInFocusChain(true); item && item !== closeButton;
             item = item.nextItemInFocusChain(true)) {
            if (item === cancelButton || item === submitButton)
                break
            if (item.enabled && item.visible) {
                item.forceActiveFocus(Qt.TabFocusReason)
                return
            }
        }
        (submitButton.enabled && dialog.showActions ? submitButton : closeButton).forceActiveFocus(Qt.TabFocusReason)
    }

    onOpened: focusFirst()

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(dialogWidth, parent ? parent.width - 40 : dialogWidth)
    modal: true
    dim: true
    focus: true
    closePolicy: T.Popup.NoAutoClose
    padding: 0
    implicitWidth: contentItem ? contentItem.implicitWidth : 0
    implicitHeight: contentItem ? contentItem.implicitHeight : 0

    T.Overlay.modal: Item {
        // A blurred copy of the window's content under the dim colour: drawn
        // at an eighth of its size with mipmaps (which averages), then
        // stretched back smoothly.
        ShaderEffectSource {
            id: reduced
            width: Math.max(1, parent.width / 8)
            height: Math.max(1, parent.height / 8)
            sourceItem: T.ApplicationWindow.contentItem
            mipmap: true
            smooth: true
            live: true
        }
        ShaderEffectSource {
            anchors.fill: parent
            sourceItem: reduced
            hideSource: true
            smooth: true
            live: true
            visible: reduced.sourceItem !== null
        }
        Rectangle {
            anchors.fill: parent
            color: Theme.backdrop
        }
    }

    background: Rectangle {
        radius: Theme.dialogRadius
        border.color: Theme.modalBorder
        gradient: Gradient {
            GradientStop { position: 0; color: Theme.modalTop }
            GradientStop { position: 1; color: Theme.modalBottom }
        }
    }

    // The content is always shown, so creating it at once costs nothing;
    // its parts need ids to lay out against each other.
    // qmllint disable deferred-property-id
    contentItem: Column {
        spacing: 0
        // Announced as a dialog by its title.
        Accessible.role: Accessible.Dialog
        Accessible.name: dialog.title

        Item {
            width: parent.width
            height: headerColumn.implicitHeight + 32

            Column {
                id: headerColumn
                x: Theme.space5xl
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 40 - closeButton.width
                spacing: 5
                UiText {
                    visible: dialog.eyebrow !== ""
                    text: dialog.eyebrow.toUpperCase()
                    color: Theme.blue
                    font.pixelSize: Theme.eyebrowSize
                    font.weight: Theme.extraBoldWeight
                    font.letterSpacing: Theme.eyebrowSpacing
                }
                UiText {
                    width: parent.width
                    text: dialog.title
                    font.pixelSize: Theme.dialogTitleSize
                    font.weight: Theme.boldWeight
                    elide: Text.ElideRight
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
            }
            IconButton {
                id: closeButton
                objectName: "dialogClose"
                anchors.right: parent.right
                anchors.rightMargin: Theme.space3xl
                anchors.verticalCenter: parent.verticalCenter
                iconName: "x"
                label: "Schließen"
                onClicked: dialog.dismiss()
            }
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: Theme.hairline
                color: Theme.borderSoft
            }
        }

        Column {
            id: bodyColumn
            x: Theme.space5xl
            width: parent.width - 40
            topPadding: Theme.space4xl
            bottomPadding: Theme.space4xl
            spacing: 13
        }

        Item {
            visible: dialog.showActions
            width: parent.width
            height: visible ? actionsRow.implicitHeight + 20 : 0
            Row {
                id: actionsRow
                anchors.right: parent.right
                anchors.rightMargin: Theme.space5xl
                anchors.top: parent.top
                spacing: Theme.spaceM
                Button {
                    id: cancelButton
                    objectName: "dialogCancel"
                    variant: "secondary"
                    text: "Abbrechen"
                    onClicked: dialog.dismiss()
                }
                Button {
                    id: submitButton
                    objectName: "dialogSubmit"
                    variant: "primary"
                    text: dialog.submitText
                    iconName: dialog.submitIcon
                    busy: dialog.busy
                    busyText: dialog.busyText
                    enabled: !dialog.busy && dialog.submitEnabled
                    onClicked: dialog.submitted()
                }
            }
        }
    }
    // qmllint enable deferred-property-id
}
