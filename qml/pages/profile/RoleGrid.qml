pragma ComponentBehavior: Bound

import QtQuick
import Tessivo.App
import Tessivo.Style

// "Rollen & Rechte": one card per role.
GridView {
    id: root

    required property AdministrationViewModel viewModel
    readonly property int columns: Window.width > Theme.breakpoint ? 4 : 2

    objectName: "roleGrid"
    height: contentHeight
    interactive: false
    cellWidth: width / columns
    cellHeight: 196
    model: viewModel.roles

    delegate: Item {
        id: cell
        required property int index
        required property string recordId
        required property string name
        required property string description
        required property string memberCountText

        width: root.cellWidth
        height: root.cellHeight

        Rectangle {
            objectName: "roleCard_" + cell.index
            anchors.fill: parent
            anchors.margins: Theme.spaceS
            radius: Theme.panelRadius
            color: Theme.surface
            border.color: Theme.borderSoft

            Column {
                x: Theme.space3xl
                y: Theme.space3xl
                width: parent.width - 32
                spacing: Theme.spaceM
                Icon { name: "shieldCheck"; size: Theme.iconXl; color: Theme.blue }
                UiText { width: parent.width; text: cell.name; font.pixelSize: Theme.cardTitleSize; font.weight: Theme.boldWeight; elide: Text.ElideRight }
                UiText {
                    width: parent.width
                    height: 2 * font.pixelSize * 1.3
                    text: cell.description
                    color: Theme.muted
                    font.pixelSize: Theme.smallSize
                    wrapMode: Text.Wrap
                }
                UiText { text: cell.memberCountText; color: Theme.secondaryText; font.pixelSize: Theme.smallSize }
                Button {
                    objectName: "rolePermissions_" + cell.index
                    width: parent.width
                    text: "Berechtigungen"
                    Accessible.name: "Berechtigungen von " + cell.name
                    onClicked: root.viewModel.showPermissions(cell.recordId)
                }
            }
        }
    }
}
