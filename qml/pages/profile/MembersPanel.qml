pragma ComponentBehavior: Bound

import QtQuick
import Tessivo
import Tessivo.App
import Tessivo.Style

// "Mitglieder": the active count, the search and one row per member.
Panel {
    id: root

    required property AdministrationViewModel viewModel

    objectName: "membersPanel"
    title: "Mitglieder"
    subtitle: root.viewModel.activeCount + " aktive Konten"
    iconName: "users"

    headerActions: InputField {
        objectName: "memberSearch"
        width: 240
        leftPadding: 32
        placeholderText: "Mitglied suchen …"
        text: root.viewModel.search
        Accessible.name: "Mitglieder durchsuchen"
        onTextEdited: root.viewModel.search = text
        Icon {
            x: 11
            anchors.verticalCenter: parent.verticalCenter
            name: "search"
            size: Theme.iconM
        }
    }

    PlainList {
        objectName: "memberList"
        width: parent.width
        height: contentHeight
        interactive: false
        model: root.viewModel.members
        delegate: MemberRow {
            width: ListView.view.width
            viewModel: root.viewModel
        }
    }
}
