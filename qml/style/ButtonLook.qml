import QtQuick

// What sets one variant of Button apart: paddings, type, icon and colours in
// each state. The theme holds one per variant.
QtObject {
    property int horizontalPadding
    property int verticalPadding
    property real radius
    // Between icon and text.
    property int spacing
    property real iconSize
    property int textSize
    property int textWeight

    property color text
    // Hovered, or the chosen one of a group (`active`).
    property color textActive: text
    property real hoverOpacity: 1
    property real disabledOpacity

    property color fill: "transparent"
    property color fillHover: fill
    // With `gradient`, the fill runs from `fill` at the top to `fillEnd`.
    property bool gradient: false
    property color fillEnd: fill
    property color fillEndHover: fillEnd
    property color border: "transparent"
    property color borderHover: border
}
