pragma Singleton
import QtQuick

// Our own line icons: SVG path data on a 24-unit grid, drawn with a 1.75
// stroke by Icon.qml so that they take the theme's colours.
QtObject {
    readonly property var paths: ({
        "dashboard": "M4 4h6v8H4z M14 4h6v5h-6z M14 13h6v7h-6z M4 16h6v4H4z",
        "monitor": "M3 4.5h18v11.5H3z M8 20h8 M12 16v4",
        "monitorCog": "M3 4.5h18v11.5H3z M8 20h8 M12 16v4 M10.3 10.2a1.7 1.7 0 1 0 3.4 0a1.7 1.7 0 1 0 -3.4 0 M12 6.6v1.2 M12 12.6v1.2 M8.4 10.2h1.2 M14.4 10.2h1.2",
        "bell": "M6 16v-5a6 6 0 0 1 12 0v5l1.5 2h-15z M10 20.5a2 2 0 0 0 4 0",
        "wrench": "M14.5 3.8a4.8 4.8 0 0 0-4.3 6.6l-6 6a2.1 2.1 0 0 0 3 3l6-6a4.8 4.8 0 0 0 6.6-4.3l-2.9 2.9-2.6-.6-.6-2.6z",
        "fileText": "M6 3h8l4 4v14H6z M14 3v4h4 M9 12h6 M9 16h6 M9 8h2",
        "shieldCheck": "M12 3l7 3v5c0 4.5-3 8.2-7 10-4-1.8-7-5.5-7-10V6z M9 12l2 2 4-4",
        "alertTriangle": "M12 4L2.8 19.5h18.4z M12 10v4.2 M12 16.9v.1",
        "refresh": "M19.5 12a7.5 7.5 0 0 1-13 5.1 M4.5 12a7.5 7.5 0 0 1 13-5.1 M17.5 3.5v3.4h-3.4 M6.5 20.5v-3.4h3.4",
        "building": "M5 21V4h10v17 M15 9h4v12 M3 21h18 M8 8h1 M11 8h1 M8 12h1 M11 12h1 M8 16h1 M11 16h1",
        "x": "M6.5 6.5l11 11 M17.5 6.5l-11 11",
        "check": "M5 12.5l4.5 4.5L19 7.5",
        "checkCircle": "M3 12a9 9 0 1 0 18 0a9 9 0 1 0 -18 0 M8 12.3l2.7 2.7L16 9.7",
        "xCircle": "M3 12a9 9 0 1 0 18 0a9 9 0 1 0 -18 0 M9 9l6 6 M15 9l-6 6",
        "chevronRight": "M9.5 6l6 6-6 6",
        "chevronLeft": "M14.5 6l-6 6 6 6",
        "chevronDown": "M6 9.5l6 6 6-6",
        "chevronUp": "M6 14.5l6-6 6 6",
        "user": "M8.5 8a3.5 3.5 0 1 0 7.0 0a3.5 3.5 0 1 0 -7.0 0 M5 20a7 7 0 0 1 14 0",
        "users": "M6 8a3 3 0 1 0 6 0a3 3 0 1 0 -6 0 M3.5 19a5.5 5.5 0 0 1 11 0 M14.2 9a2.3 2.3 0 1 0 4.6 0a2.3 2.3 0 1 0 -4.6 0 M16.2 13.7a4.5 4.5 0 0 1 4.3 4.8",
        "logout": "M14 4H5v16h9 M10 12h10 M17 9l3 3-3 3",
        "pulse": "M3 12h4l2.5-6 5 12 2.5-6h4",
        "cpu": "M7 7h10v10H7z M10 10h4v4h-4z M10 3.5V7 M14 3.5V7 M10 17v3.5 M14 17v3.5 M3.5 10H7 M3.5 14H7 M17 10h3.5 M17 14h3.5",
        "zap": "M13 3L5 13.5h6l-1 7.5 8-10.5h-6z",
        "info": "M3 12a9 9 0 1 0 18 0a9 9 0 1 0 -18 0 M12 11v5.5 M12 7.9v.1",
        "server": "M4 4h16v6H4z M4 14h16v6H4z M7.5 7h.1 M7.5 17h.1",
        "plus": "M12 5v14 M5 12h14",
        "minus": "M5 12h14",
        "download": "M12 4v11 M7.5 10.5L12 15l4.5-4.5 M5 19.5h14",
        "share": "M15.5 5.5a2.5 2.5 0 1 0 5.0 0a2.5 2.5 0 1 0 -5.0 0 M3.5 12a2.5 2.5 0 1 0 5.0 0a2.5 2.5 0 1 0 -5.0 0 M15.5 18.5a2.5 2.5 0 1 0 5.0 0a2.5 2.5 0 1 0 -5.0 0 M8.2 10.8l7.6-4.1 M8.2 13.2l7.6 4.1",
        "trash": "M4.5 7h15 M9.5 7V4.5h5V7 M6.5 7l1 13h9l1-13 M10 11v5.5 M14 11v5.5",
        "search": "M4.5 11a6.5 6.5 0 1 0 13.0 0a6.5 6.5 0 1 0 -13.0 0 M16 16l4.5 4.5",
        "calendar": "M4 6h16v14H4z M4 10h16 M8 3.5v4 M16 3.5v4",
        "clock": "M3 12a9 9 0 1 0 18 0a9 9 0 1 0 -18 0 M12 7v5l3.5 2",
        "lock": "M5.5 11h13v9.5h-13z M8.5 11V8a3.5 3.5 0 0 1 7 0v3",
        "mail": "M3.5 6h17v12h-17z M3.5 6.5l8.5 6.5 8.5-6.5",
        "key": "M4.2 15.5a3.8 3.8 0 1 0 7.6 0a3.8 3.8 0 1 0 -7.6 0 M10.8 12.8L19 4.5 M16 7.5l2.5 2.5 M13.8 9.7l2 2",
        "settings": "M9 12a3 3 0 1 0 6 0a3 3 0 1 0 -6 0 M5.5 12a6.5 6.5 0 1 0 13.0 0a6.5 6.5 0 1 0 -13.0 0 M12 3v2.5 M12 18.5V21 M3 12h2.5 M18.5 12H21 M5.6 5.6l1.8 1.8 M16.6 16.6l1.8 1.8 M5.6 18.4l1.8-1.8 M16.6 7.4l1.8-1.8",
        "power": "M12 3.5v8 M7 6.5a7.5 7.5 0 1 0 10 0",
        "play": "M7.5 4.5v15l11.5-7.5z",
        "pause": "M8.5 5v14 M15.5 5v14",
        "eye": "M2.5 12s3.5-6.5 9.5-6.5 9.5 6.5 9.5 6.5-3.5 6.5-9.5 6.5S2.5 12 2.5 12z M9 12a3 3 0 1 0 6 0a3 3 0 1 0 -6 0",
        "sliders": "M4 7h9 M17 7h3 M4 17h3 M11 17h9 M13 5v4h4V5z M7 15v4h4v-4z",
        "ban": "M3 12a9 9 0 1 0 18 0a9 9 0 1 0 -18 0 M5.6 5.6l12.8 12.8",
        "calendarClock": "M4 6h16v5 M4 6v14h7 M4 10h16 M8 3.5v4 M16 3.5v4 M13 17a4 4 0 1 0 8 0a4 4 0 1 0 -8 0 M17 15.3V17l1.2 1.2",
        "fileClock": "M13 21H6V3h8l4 4v4 M14 3v4h4 M12 17a4 4 0 1 0 8 0a4 4 0 1 0 -8 0 M16 15.3V17l1.2 1.2",
        "serverCog": "M4 4h16v6H4z M4 14h7v6H4z M7.5 7h.1 M7.5 17h.1 M14 17a3 3 0 1 0 6 0a3 3 0 1 0 -6 0 M17 12.8v1.2 M17 20v1.2",
        "filter": "M4 5h16l-6 7.5V19l-4 1.5v-8z",
        "copy": "M9 9h11v11H9z M15 9V4H4v11h5",
        "globe": "M3 12a9 9 0 1 0 18 0a9 9 0 1 0 -18 0 M3 12h18 M12 3a14 14 0 0 1 0 18 M12 3a14 14 0 0 0 0 18",
        "layers": "M12 3.5l9 4.5-9 4.5-9-4.5z M3 12l9 4.5 9-4.5 M3 16l9 4.5 9-4.5",
        "hardDrive": "M3.5 13h17v6h-17z M3.5 13l3-8h11l3 8 M7.5 16h.1 M11 16h.1",
        "arrowLeft": "M19 12H5 M11 6l-6 6 6 6",
        "arrowRight": "M5 12h14 M13 6l6 6-6 6",
        "externalLink": "M14 4h6v6 M20 4l-9 9 M18 14v6H4V6h6",
        "package": "M12 3l8.5 4.5v9L12 21l-8.5-4.5v-9z M3.5 7.5L12 12l8.5-4.5 M12 12v9",
        "terminal": "M4 5h16v14H4z M7.5 9.5l3 2.5-3 2.5 M12.5 15h4",
        "restart": "M4.5 12a7.5 7.5 0 1 0 2.2-5.3 M4.5 4.5v4h4",
        "more": "M5.5 12h.1 M12 12h.1 M18.5 12h.1",
        "edit": "M4 20h4L19 9l-4-4L4 16z M13 7l4 4",
        "memory": "M3 8h18v8H3z M7 11v2 M11 11v2 M15 11v2 M6 16v3 M18 16v3 M12 16v3",
        "network": "M12 3v6 M5 15v-3h14v3 M12 9v3 M9 3h6v6H9z M2.5 15h5v5h-5z M16.5 15h5v5h-5z",
        "thermometer": "M10 14.5V5a2 2 0 0 1 4 0v9.5a4 4 0 1 1-4 0z M12 10v6",
        "history": "M3.5 12a8.5 8.5 0 1 0 2.5-6 M3.5 4.5V8h3.5 M12 8v4.5l3 2",
        "signal": "M4 20v-4 M9 20v-8 M14 20v-12 M19 20V4"
    })

    function path(name) {
        const p = paths[name]
        return p === undefined ? "" : p
    }
}
