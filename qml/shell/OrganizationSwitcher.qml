import QtQuick
import Tessivo
import Tessivo.App
import Tessivo.Style

// The organisation switcher at the sidebar's foot: the organisation loaded,
// and a choice of the others.
Column {
    id: root

    required property RootController controller

    objectName: "organizationSwitcher"
    spacing: 7

    UiText {
        leftPadding: 2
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
        model: root.controller.workspace.organizations
        // Always the organisation actually loaded, also after a
        // failed switch: re-bound whenever the Workspace changes.
        currentIndex: root.controller.workspace.organizationIndex
        onActivated: index => {
            const chosen = model[index]
            const loaded = root.controller.workspace.organizationIndex
            currentIndex = Qt.binding(() => root.controller.workspace.organizationIndex)
            if (index !== loaded && chosen)
                root.controller.session.chooseOrganization(chosen.id)
        }
    }
}
