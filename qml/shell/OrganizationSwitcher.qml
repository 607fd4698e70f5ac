import QtQuick
import Tessivo.App
import Tessivo.Style

// The organisation switcher at the sidebar's foot: the organisation loaded,
// and a choice of the others.
Column {
    id: root

    required property SidebarViewModel viewModel

    objectName: "organizationSwitcher"
    spacing: 7

    UiText {
        leftPadding: Theme.spaceXxs
        text: "ORGANISATION"
        color: Theme.navLabel
        font.pixelSize: Theme.navLabelSize
        font.weight: Theme.extraBoldWeight
        font.letterSpacing: 1.3
    }
    Select {
        objectName: "organizationSelect"
        width: parent.width
        label: "Organisation wechseln"
        textRole: "name"
        model: root.viewModel.organizations
        // Always the organisation actually loaded, also after a
        // failed switch: re-bound whenever the Workspace changes.
        currentIndex: root.viewModel.organizationIndex
        onActivated: index => {
            currentIndex = Qt.binding(() => root.viewModel.organizationIndex)
            root.viewModel.chooseOrganization(index)
        }
    }
}
