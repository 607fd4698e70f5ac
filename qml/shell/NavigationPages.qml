pragma Singleton
import QtQuick

// The pages of the main navigation in their order: the key by which the
// controller names the page, its label and its icon. The sidebar draws this
// list; the shell maps the same keys to the pages.
QtObject {
    readonly property var entries: [
        { key: "overview", label: "Übersicht", icon: "dashboard" },
        { key: "devices", label: "Geräte", icon: "monitorCog" },
        { key: "alerts", label: "Ereignisse", icon: "bell" },
        { key: "actions", label: "Aktionen", icon: "wrench" },
        { key: "reports", label: "Berichte", icon: "fileText" }
    ]
}
