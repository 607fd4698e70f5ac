import QtQuick
import Tessivo
import Tessivo.Style

// One report of the history with its save and share buttons.
Item {
    id: row

    required property string recordId
    required property string title
    required property string fileName
    required property string kindLabel
    required property string kindTone
    required property string rangeText
    required property string generatedText
    required property string failureText
    required property string sizeText
    required property bool canDownload
    required property bool pending
    required property string accessibleSummary
    required property string accessibleTarget

    signal download(string recordId, bool share)

    objectName: "reportRow_" + recordId
    implicitHeight: 60
    Accessible.role: Accessible.Row
    Accessible.name: accessibleSummary

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: Theme.hairline
        color: Theme.borderSoft
    }

    ReportColumns {
        anchors.fill: parent

        Row {
            width: parent.titleWidth
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.spaceL
            Icon { name: "fileText"; size: Theme.iconL; color: Theme.blue; anchors.verticalCenter: parent.verticalCenter }
            Column {
                width: parent.width - 25
                spacing: Theme.lineGap
                UiText { width: parent.width; text: row.title; textFormat: Text.PlainText; font.weight: Theme.boldWeight; elide: Text.ElideRight }
                UiText {
                    width: parent.width
                    text: row.fileName
                    textFormat: Text.PlainText
                    color: Theme.muted
                    font.pixelSize: Theme.smallSize
                    elide: Text.ElideMiddle
                }
            }
        }
        Item {
            width: parent.kindWidth
            height: parent.height
            Badge { anchors.verticalCenter: parent.verticalCenter; text: row.kindLabel; tone: row.kindTone }
        }
        UiText { width: parent.rangeWidth; anchors.verticalCenter: parent.verticalCenter; text: row.rangeText; font.pixelSize: Theme.smallSize }
        HoverTip {
            width: parent.generatedWidth
            height: parent.height
            tip: row.failureText
            UiText {
                objectName: "reportGenerated_" + row.recordId
                width: parent.width
                height: parent.height
                verticalAlignment: Text.AlignVCenter
                text: row.generatedText
                color: row.failureText !== "" ? Theme.red : Theme.text
                font.pixelSize: Theme.smallSize
            }
        }
        UiText { width: parent.sizeWidth; anchors.verticalCenter: parent.verticalCenter; text: row.sizeText; font.pixelSize: Theme.smallSize }
        Row {
            width: parent.buttonsWidth
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.spaceS
            HoverTip {
                tip: "Lokal speichern"
                IconButton {
                    objectName: "saveReport_" + row.recordId
                    iconName: row.pending ? "refresh" : "download"
                    label: "Lokal speichern"
                    Accessible.name: label + ": " + row.accessibleTarget
                    enabled: row.canDownload && !row.pending
                    onClicked: row.download(row.recordId, false)
                }
            }
            HoverTip {
                tip: "Über das Betriebssystem teilen"
                IconButton {
                    objectName: "shareReport_" + row.recordId
                    iconName: "share"
                    label: "Über das Betriebssystem teilen"
                    Accessible.name: label + ": " + row.accessibleTarget
                    enabled: row.canDownload && !row.pending
                    onClicked: row.download(row.recordId, true)
                }
            }
        }
    }
}
