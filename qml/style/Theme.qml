pragma Singleton
import QtQuick
import Tessivo.Style

// The one dark theme: colour roles, type scale and layout metrics. Every view
// reads its look from here; nothing else holds a colour or a size.
QtObject {
    id: theme

    // Colour roles
    readonly property color bg: "#090c11"
    readonly property color surface: "#10141b"
    readonly property color surface2: "#151a22"
    readonly property color surface3: "#1b212b"
    readonly property color border: "#252c37"
    readonly property color borderSoft: "#1c222c"
    readonly property color text: "#f3f6fa"
    readonly property color muted: "#8d97a7"
    readonly property color muted2: "#646f80"
    readonly property color blue: "#63a9ff"
    readonly property color blueSoft: "#172b43"
    readonly property color green: "#55d2a4"
    readonly property color greenSoft: "#12352c"
    readonly property color red: "#ff6b78"
    readonly property color redSoft: "#3c1820"
    readonly property color orange: "#ffac5c"
    readonly property color orangeSoft: "#3b2918"
    readonly property color purple: "#a894ff"
    readonly property color purpleSoft: "#2a2345"
    readonly property color grey: "#a1a9b4"
    readonly property color greySoft: "#252932"

    // Colour tones of badges and icon tiles: foreground on its soft partner.
    function toneColor(tone) {
        switch (tone) {
        case "blue": return blue
        case "green": return green
        case "red": return red
        case "orange": return orange
        case "purple": return purple
        case "grey": return grey
        }
        return text
    }
    function toneSoft(tone) {
        switch (tone) {
        case "blue": return blueSoft
        case "green": return greenSoft
        case "red": return redSoft
        case "orange": return orangeSoft
        case "purple": return purpleSoft
        case "grey": return greySoft
        }
        return "transparent"
    }
    // A colour at the given opacity (0 to 1).
    function fade(colour: color, opacity: real): color {
        return Qt.rgba(colour.r, colour.g, colour.b, opacity)
    }
    // The sign-in heading's size in a window this wide: clamp(42px, 5vw, 72px).
    function brandHeadingSize(windowWidth: real): real {
        return Math.max(brandHeadingMinSize, Math.min(brandHeadingMaxSize, windowWidth * brandHeadingWidthShare))
    }
    // The mark of a device's platform in its tile.
    function platformColor(platform: string): color {
        switch (platform) {
        case "windows": return platformWindows
        case "macos": return platformMacos
        case "linux": return platformLinux
        }
        return platformOther
    }

    // Typography
    readonly property string fontFamily: "Inter"
    readonly property string monoFamily: "monospace"
    readonly property int pageTitleSize: 28
    // The family's faces: a weight between two of them draws as one of them,
    // yet costs a font engine of its own on every thread that draws text.
    readonly property int regularWeight: 400
    readonly property int semiBoldWeight: 600
    readonly property int boldWeight: 700
    readonly property int extraBoldWeight: 800
    readonly property int pageTitleWeight: boldWeight
    readonly property real pageTitleSpacing: -0.8
    readonly property int deviceTitleSize: 22
    readonly property int panelTitleSize: 12
    readonly property int dialogTitleSize: 15
    readonly property int cardTitleSize: 20
    readonly property int summaryFigureSize: 27
    readonly property int tileFigureSize: 19
    readonly property int navSize: 13
    readonly property int leadSize: 11
    readonly property int bodySize: 10
    readonly property int smallSize: 9
    readonly property int captionSize: 8
    readonly property int tinySize: 7
    readonly property int tableHeadSize: 8
    readonly property int eyebrowSize: 9
    readonly property real eyebrowSpacing: 1.6
    readonly property int inputTextSize: 11
    readonly property int toastTextSize: 9
    readonly property int navLabelSize: 10
    readonly property int wordmarkSize: 17
    readonly property int platformGlyphSize: 13
    readonly property int loadingTitleSize: 14
    readonly property int brandEyebrowSize: 11
    readonly property int brandParagraphSize: 15
    // The sign-in heading grows with the window between these.
    readonly property int brandHeadingMinSize: 42
    readonly property int brandHeadingMaxSize: 72
    readonly property real brandHeadingWidthShare: 0.05

    // Layout metrics
    readonly property int breakpoint: 1250
    readonly property int sidebarWide: 228
    readonly property int sidebarCompact: 205
    readonly property int pageMaxWidth: 1520
    readonly property int pagePaddingTop: 38
    readonly property int pagePaddingSideWide: 42
    readonly property int pagePaddingSideCompact: 28
    readonly property int pagePaddingBottom: 48
    readonly property int headerGap: 26
    // Spacing steps: gaps between items, paddings and margins.
    readonly property int spaceXxs: 2
    readonly property int spaceXs: 4
    readonly property int spaceS: 6
    readonly property int spaceM: 8
    readonly property int spaceL: 10
    readonly property int spaceXl: 12
    readonly property int space2xl: 14
    readonly property int space3xl: 16
    readonly property int space4xl: 18 // a panel's inner edge
    readonly property int space5xl: 20
    // Lines: dividers and borders, underlines and bars.
    readonly property int hairline: 1
    readonly property int rule: 2
    // Corner radii; a circle's radius stays half its size where it is drawn.
    readonly property int radiusXs: 3
    readonly property int radiusS: 6
    readonly property int radius: 7
    readonly property int radiusM: 8
    readonly property int radiusL: 9
    readonly property int radiusXl: 10
    readonly property int panelRadius: 11
    readonly property int dialogRadius: 13
    // Icon sizes.
    readonly property int iconS: 12
    readonly property int iconM: 14
    readonly property int iconL: 16
    readonly property int iconXl: 20
    // Between a row's title and its second line.
    readonly property int lineGap: 3
    // Control heights, list rows and avatars.
    readonly property int controlHeight: 34
    readonly property int controlHeightS: 30
    readonly property int listRowHeight: 62
    readonly property int avatarSize: 34
    // The tick box of a selectable row or a confirmation.
    readonly property int checkBoxSize: 18
    // The filter bar above a table, and the room a table without rows keeps.
    readonly property int toolbarHeight: 56
    readonly property int emptyListHeight: 200
    // The device detail's tables: the head and one row.
    readonly property int detailHeadHeight: 31
    readonly property int detailRowHeight: 44
    // Chart heights: a chart of its own and one inside a tile.
    readonly property int chartHeightL: 180
    readonly property int chartHeightS: 58

    // Fixed colours of named roles
    readonly property color sidebarBg: "#0d1117"
    readonly property color navLabel: "#576273"
    readonly property color navHover: "#151a21"
    readonly property color navActiveBg: "#182335"
    readonly property color navActiveText: "#dbeaff"
    readonly property color badgeText: "#ff8992"
    readonly property color systemStateBg: "#101a19"
    readonly property color systemStateBorder: "#1c2d2a"
    readonly property color avatarText: "#a9d4ff"
    readonly property color avatarBg: "#172a3d"
    readonly property color avatarBorder: "#345b82"
    readonly property color primaryTop: "#3789df"
    readonly property color primaryBottom: "#276caf"
    readonly property color primaryBorder: "#418ddc"
    readonly property color secondaryText: "#bdc5d0"
    readonly property color secondaryHoverBorder: "#3b4655"
    readonly property color smallBorder: "#3c4654"
    readonly property color dangerText: "#ffacb3"
    readonly property color dangerBorder: "#8a3b47"
    readonly property color formErrorText: "#ff9ca5"
    readonly property color formErrorBorder: "#4f2730"
    readonly property color toastText: "#c9f4e4"
    readonly property color toastBg: "#14241f"
    readonly property color toastBorder: "#285347"
    readonly property color backdrop: "#b803060a"
    readonly property color modalTop: "#151b23"
    readonly property color modalBottom: "#0f1319"
    readonly property color modalBorder: "#303947"
    readonly property color inputBg: "#0b0f14"
    readonly property color chartGrid: "#29313c"
    readonly property color chartLine: "#77b7ff"
    readonly property color metricTrack: "#222936"
    readonly property color metricValue: "#b6bfca"
    readonly property color toggleOff: "#303744"
    readonly property color toggleKnobOff: "#a8b0bb"
    readonly property color toggleOn: "#2d79c5"
    readonly property color onPrimary: "#ffffff"
    // Text and icons of secondary and small buttons under the pointer.
    readonly property color controlTextHover: onPrimary
    readonly property color toggleKnobOn: onPrimary
    readonly property color noticeBorder: fade(green, 0.45)
    readonly property color connectedHalo: fade(green, 0.16)
    readonly property real chartFillOpacity: 0.28
    readonly property color loadingTrack: "#222a34"
    readonly property color brandMarkTop: "#204d7d"
    readonly property color brandMarkBottom: "#10253d"
    readonly property color brandMarkBorder: "#376a9f"
    readonly property color brandMarkBar: "#92c9ff"
    readonly property color statusOnlineBg: "#122a24"
    readonly property color statusOnlineBorder: "#1f493d"
    readonly property color statusOnlineText: "#67d8b0"
    readonly property color statusOfflineBg: "#21181b"
    readonly property color statusOfflineBorder: "#3a3033"
    readonly property color statusOfflineText: "#9c858b"
    readonly property color platformTileBg: "#18202a"
    readonly property color platformTileBorder: "#2b3644"
    readonly property color platformWindows: "#6eb6ff"
    readonly property color platformMacos: "#d8dde5"
    readonly property color platformLinux: "#f2bd67"
    readonly property color platformOther: "#aeb9c8"
    // Device detail: one colour per kind of figure wherever it is drawn.
    readonly property color figureCpu: "#77b7ff"
    readonly property color figureMemory: "#a993ff"
    readonly property color figureStorage: "#61d4ab"
    readonly property color figureTemperature: "#ffae62"
    function figureColor(kind: string): color {
        switch (kind) {
        case "cpu": return figureCpu
        case "memory": return figureMemory
        case "temperature": return figureTemperature
        }
        return figureStorage
    }
    readonly property color capacityTrack: "#222a34"
    readonly property color strongCellText: "#e5e9ef"
    readonly property color rowIconBg: "#1c2633"
    readonly property color stateStoppedText: "#ad9197"
    readonly property color stateStoppedBg: "#252027"
    readonly property color stateSleepingText: "#aaa1c4"
    readonly property color stateSleepingBg: "#272431"
    readonly property color detailTabsBg: "#f00b0e13"

    // Sign-in screens
    readonly property color loginBg: "#080b10"
    readonly property color loginPanel: "#0b0e13"
    readonly property color loginBrandTop: "#0e1c2b"
    readonly property color loginBrandBottom: "#090d13"
    readonly property color loginGlow: "#153b62"
    readonly property color loginGlowCentre: fade(loginGlow, 0.85)
    readonly property color loginBrandBorder: "#1c2631"
    readonly property color loginCardTop: "#12171f"
    readonly property color loginCardBottom: "#0e1218"
    readonly property color loginInput: "#0a0e13"

    // Buttons: the look of each variant of Button.
    readonly property int wideButtonHeight: 40
    readonly property ButtonLook primaryButton: ButtonLook {
        horizontalPadding: 13
        verticalPadding: 9
        radius: theme.radius
        spacing: 6
        iconSize: 13
        textSize: 11
        textWeight: theme.boldWeight
        text: theme.onPrimary
        disabledOpacity: 0.65
        gradient: true
        fill: theme.primaryTop
        fillHover: Qt.lighter(theme.primaryTop, 1.1)
        fillEnd: theme.primaryBottom
        fillEndHover: Qt.lighter(theme.primaryBottom, 1.1)
        border: theme.primaryBorder
    }
    readonly property ButtonLook secondaryButton: ButtonLook {
        horizontalPadding: 12
        verticalPadding: 8
        radius: theme.radius
        spacing: 6
        iconSize: 13
        textSize: 10
        textWeight: theme.semiBoldWeight
        text: theme.secondaryText
        textActive: theme.controlTextHover
        disabledOpacity: 0.65
        fill: theme.surface2
        border: theme.border
        borderHover: theme.secondaryHoverBorder
    }
    readonly property ButtonLook dangerButton: ButtonLook {
        horizontalPadding: 12
        verticalPadding: 8
        radius: theme.radius
        spacing: 6
        iconSize: 13
        textSize: 9
        textWeight: theme.boldWeight
        text: theme.dangerText
        disabledOpacity: 0.45
        fill: theme.redSoft
        fillHover: Qt.lighter(theme.redSoft, 1.2)
        border: theme.dangerBorder
    }
    readonly property ButtonLook smallButton: ButtonLook {
        horizontalPadding: 7
        verticalPadding: 5
        radius: 6
        spacing: 4
        iconSize: 11
        textSize: 7
        textWeight: theme.semiBoldWeight
        text: theme.secondaryText
        textActive: theme.controlTextHover
        disabledOpacity: 0.5
        fill: theme.surface3
        fillHover: Qt.lighter(theme.surface3, 1.15)
        border: theme.smallBorder
    }
    // Page tabs: plain text; the chosen one is blue and underlined.
    readonly property ButtonLook tabButton: ButtonLook {
        horizontalPadding: 10
        verticalPadding: 8
        radius: 0
        spacing: 4
        iconSize: 12
        textSize: 10
        textWeight: theme.semiBoldWeight
        text: theme.muted
        textActive: theme.blue
        disabledOpacity: 0.5
    }
    readonly property int tabUnderline: 2
    readonly property ButtonLook textButton: ButtonLook {
        horizontalPadding: 2
        verticalPadding: 2
        radius: 4
        spacing: 4
        iconSize: 12
        textSize: 9
        textWeight: theme.boldWeight
        text: theme.blue
        hoverOpacity: 0.85
        disabledOpacity: 0.5
    }

    readonly property int transitionMs: 150
    readonly property int navTransitionMs: 160
}
