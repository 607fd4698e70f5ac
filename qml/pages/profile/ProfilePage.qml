import QtQuick
import Tessivo
import Tessivo.App
import Tessivo.Style

// The profile page: the user's account, the organisation's administration
// and the server address. Its view model lives as long as the page, so the
// tabs share one state and reopening the page starts over.
Column {
    id: root

    required property RootController controller
    readonly property ProfileViewModel viewModel: ProfileViewModel { controller: root.controller }

    objectName: "profilePage"
    spacing: Theme.headerGap

    PageHeader {
        width: parent.width
        eyebrow: "Profil"
        title: root.viewModel.displayName
        detail: "Konto, Organisationen und erweiterte Einstellungen"
    }

    TabStrip {
        objectName: "profileTabs"
        label: "Profilbereiche"
        tabs: [
            { value: ProfileViewModel.Account, key: "account", text: "Mein Konto" },
            { value: ProfileViewModel.Organizations, key: "organizations", text: "Organisationen" },
            { value: ProfileViewModel.Advanced, key: "advanced", text: "Erweiterte Einstellungen" }
        ]
        current: root.viewModel.tab
        onChosen: value => root.viewModel.tab = value
    }

    AccountTab {
        width: parent.width
        visible: root.viewModel.tab === ProfileViewModel.Account
        viewModel: root.viewModel
    }

    // Made afresh each time its tab is opened: the administration starts over.
    Loader {
        width: parent.width
        active: root.viewModel.tab === ProfileViewModel.Organizations
        visible: active
        sourceComponent: AdministrationView {}
        // Handed over once made: a bound inline component cannot be made by a Loader in Qt 6.4.
        onLoaded: (item as AdministrationView).controller = root.controller
    }

    AdvancedTab {
        width: parent.width
        visible: root.viewModel.tab === ProfileViewModel.Advanced
        viewModel: root.viewModel
    }
}
