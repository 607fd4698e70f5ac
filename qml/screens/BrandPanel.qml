pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Shapes
import Tessivo
import Tessivo.Style

// The left panel of the sign-in and organisation-creation screens: brand
// mark, eyebrow, large heading and a paragraph over a blue-glowing,
// faintly gridded background; optionally the decorative signal bars and the
// platform line at the bottom.
Rectangle {
    id: root

    property string eyebrow
    property string heading
    property string paragraph
    property bool showSignal: false
    property bool showPlatformLine: false

    color: Theme.loginBrandBottom
    clip: true

    gradient: Gradient {
        orientation: Gradient.Vertical
        GradientStop { position: 0; color: Theme.loginBrandTop }
        GradientStop { position: 1; color: Theme.loginBrandBottom }
    }

    // Radial blue glow near the upper left.
    Shape {
        anchors.fill: parent
        Accessible.ignored: true
        ShapePath {
            strokeColor: "transparent"
            fillGradient: RadialGradient {
                centerX: root.width * 0.15; centerY: root.height * 0.2
                focalX: centerX; focalY: centerY
                centerRadius: Math.max(root.width, root.height) * 0.6
                focalRadius: 0
                GradientStop { position: 0; color: Theme.loginGlowCentre }
                GradientStop { position: 1; color: "transparent" }
            }
            startX: 0; startY: 0
            PathLine { x: root.width; y: 0 }
            PathLine { x: root.width; y: root.height }
            PathLine { x: 0; y: root.height }
            PathLine { x: 0; y: 0 }
        }
    }

    // A faint 56px grid of blue lines that fades out at the top and bottom.
    Item {
        anchors.fill: parent
        opacity: 0.13
        Accessible.ignored: true
        Repeater {
            model: Math.ceil(root.width / 56)
            Rectangle { required property int index; x: index * 56; width: Theme.hairline; height: root.height; color: Theme.blue }
        }
        Repeater {
            model: Math.ceil(root.height / 56)
            Rectangle { required property int index; y: index * 56; height: Theme.hairline; width: root.width; color: Theme.blue }
        }
    }
    Rectangle {
        width: parent.width
        height: parent.height * 0.22
        gradient: Gradient {
            GradientStop { position: 0; color: Theme.loginBrandTop }
            GradientStop { position: 1; color: "transparent" }
        }
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: parent.height * 0.22
        gradient: Gradient {
            GradientStop { position: 0; color: "transparent" }
            GradientStop { position: 1; color: Theme.loginBrandBottom }
        }
    }

    // Decorative signal bars, turned slightly, near the lower right.
    Row {
        visible: root.showSignal
        anchors.right: parent.right
        anchors.rightMargin: 80
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 110
        spacing: Theme.spaceL
        rotation: -7
        opacity: 0.18
        Accessible.ignored: true
        Repeater {
            model: [30, 72, 48, 140, 90, 118, 55]
            Rectangle {
                required property real modelData
                anchors.bottom: parent.bottom
                width: 16
                height: modelData
                radius: Theme.radiusXs
                gradient: Gradient {
                    GradientStop { position: 0; color: Theme.blue }
                    GradientStop { position: 1; color: "transparent" }
                }
            }
        }
    }

    Column {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.leftMargin: 64
        anchors.rightMargin: 64
        anchors.topMargin: 56
        spacing: 0

        BrandMark { large: true }
        Item { width: 1; height: 44 }
        UiText {
            text: root.eyebrow.toUpperCase()
            color: Theme.blue
            font.pixelSize: Theme.brandEyebrowSize
            font.weight: Theme.extraBoldWeight
            font.letterSpacing: Theme.eyebrowSpacing
        }
        Item { width: 1; height: 18 }
        UiText {
            objectName: "brandHeading"
            width: parent.width
            text: root.heading
            font.pixelSize: Theme.brandHeadingSize(root.Window.width > 0 ? root.Window.width : 1440)
            font.weight: Theme.boldWeight
            font.letterSpacing: -3
            lineHeight: 0.98
            wrapMode: Text.Wrap
            Accessible.role: Accessible.Heading
            Accessible.name: text.replace("\n", " ")
        }
        Item { width: 1; height: 22 }
        UiText {
            width: Math.min(parent.width, 430)
            text: root.paragraph
            color: Theme.muted
            font.pixelSize: Theme.brandParagraphSize
            lineHeight: 1.3
            wrapMode: Text.Wrap
        }
    }

    Row {
        visible: root.showPlatformLine
        anchors.left: parent.left
        anchors.leftMargin: 64
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 48
        spacing: Theme.spaceS
        Icon { anchors.verticalCenter: parent.verticalCenter; name: "shieldCheck"; size: Theme.iconM; color: Theme.green }
        UiText {
            anchors.verticalCenter: parent.verticalCenter
            text: "Sicher für macOS und Windows"
            color: Theme.muted
            font.pixelSize: Theme.leadSize
        }
    }

    Rectangle {
        anchors.right: parent.right
        width: Theme.hairline
        height: parent.height
        color: Theme.loginBrandBorder
    }
}
