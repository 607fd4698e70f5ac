import QtQuick
import Tessivo
import Tessivo.App
import Tessivo.Style

// "Aktion anfordern": the catalogue, the fields of the chosen type and the
// confirmation of risky types. Stays open with its entries on failure.
DialogFrame {
    id: dialog

    required property ActionRequestForm form
    // The device list of a request for one device ...
    property var deviceOptions: []
    property int deviceIndex: -1
    // ... or, for a request to every ticked device, what they are.
    property string targetsText: ""

    signal deviceChosen(int index)
    // The primary button with a complete form; the page sends and closes.
    signal submitRequested()

    objectName: "actionRequestDialog"
    eyebrow: "Kontrollierte Ausführung"
    title: "Aktion anfordern"
    dialogWidth: 560
    submitText: form.submitText
    submitIcon: "serverCog"
    busy: form.busy
    busyText: "Wird angefordert …"
    submitEnabled: form.canSubmit
    onSubmitted: {
        if (form.canSubmit)
            dialog.submitRequested()
    }

    Column {
        width: parent.width
        spacing: Theme.space2xl

        UiText {
            width: parent.width
            text: "Der Agent führt ausschließlich die hier angebotenen, fest definierten Aktionen aus."
            color: Theme.muted
            wrapMode: Text.Wrap
        }

        Column {
            width: parent.width
            spacing: Theme.spaceS
            UiText { text: "Aktion"; color: Theme.secondaryText; font.weight: Theme.semiBoldWeight }
            Select {
                objectName: "actionType"
                width: parent.width
                label: "Aktion"
                model: dialog.form.typeLabels
                currentIndex: dialog.form.typeIndex
                onActivated: index => dialog.form.typeIndex = index
            }
        }

        Rectangle {
            objectName: "actionRiskNote"
            width: parent.width
            height: riskColumn.implicitHeight + 20
            radius: Theme.radius
            color: Theme.toneSoft(dialog.form.riskTone)
            border.color: Theme.toneColor(dialog.form.riskTone)
            Row {
                x: Theme.spaceXl
                y: 10
                spacing: Theme.spaceL
                Icon { name: "alertTriangle"; size: Theme.iconL; color: Theme.toneColor(dialog.form.riskTone) }
                Column {
                    id: riskColumn
                    width: dialog.width - 100
                    spacing: Theme.lineGap
                    UiText { text: dialog.form.riskLabel; font.weight: Theme.boldWeight; color: Theme.toneColor(dialog.form.riskTone) }
                    UiText {
                        objectName: "actionRiskDetail"
                        width: parent.width
                        text: dialog.form.riskDetail
                        wrapMode: Text.Wrap
                        font.pixelSize: Theme.smallSize
                    }
                }
            }
        }

        Column {
            width: parent.width
            spacing: Theme.spaceS
            UiText { text: dialog.targetsText.length > 0 ? "Geräte" : "Gerät"; color: Theme.secondaryText; font.weight: Theme.semiBoldWeight }
            Select {
                objectName: "actionDevice"
                visible: dialog.targetsText.length === 0
                width: parent.width
                label: "Gerät"
                model: dialog.deviceOptions
                textRole: "label"
                currentIndex: dialog.deviceIndex
                onActivated: index => dialog.deviceChosen(index)
            }
            UiText {
                objectName: "actionTargets"
                visible: dialog.targetsText.length > 0
                width: parent.width
                text: dialog.targetsText
                wrapMode: Text.Wrap
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }

        FormMessage {
            objectName: "actionDeviceCountHint"
            visible: text.length > 0
            width: parent.width
            text: dialog.form.deviceCountHint
        }

        FormField {
            objectName: "actionServiceName"
            visible: dialog.form.showServiceName
            width: parent.width
            label: "Dienstname"
            placeholderText: "z. B. nginx.service"
            maximumLength: 128
            text: dialog.form.serviceName
            hint: dialog.form.serviceNameHint
            onTextEdited: dialog.form.serviceName = text
        }

        Row {
            visible: dialog.form.showProcess
            width: parent.width
            spacing: Theme.spaceXl
            FormField {
                objectName: "actionProcessId"
                width: (parent.width - 12) / 2
                label: "Prozess-ID"
                inputMethodHints: Qt.ImhDigitsOnly
                text: dialog.form.processId
                hint: dialog.form.processIdHint
                onTextEdited: dialog.form.processId = text
            }
            Column {
                width: (parent.width - 12) / 2
                spacing: Theme.spaceS
                UiText { text: "Signal"; color: Theme.secondaryText; font.weight: Theme.semiBoldWeight }
                Select {
                    objectName: "actionSignal"
                    width: parent.width
                    label: "Signal"
                    model: ["Schonend beenden", "Sofort beenden"]
                    currentIndex: dialog.form.signal === "KILL" ? 1 : 0
                    onActivated: index => dialog.form.signal = index === 1 ? "KILL" : "TERM"
                }
            }
        }

        ReasonArea {
            objectName: "actionReason"
            width: parent.width
            label: "Begründung"
            placeholderText: "Warum ist diese Aktion jetzt erforderlich?"
            text: dialog.form.reason
            hint: dialog.form.reasonHint
            onEdited: text => dialog.form.reason = text
        }

        ConfirmCheck {
            objectName: "actionConfirm"
            visible: dialog.form.needsApproval
            width: parent.width
            text: "Ich habe Zielgerät, Auswirkung und Begründung geprüft."
            checked: dialog.form.confirmed
            onToggled: dialog.form.confirmed = checked
        }
    }
}
