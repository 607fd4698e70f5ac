import QtQuick

// A list view without the current-row highlight, which none of our lists
// draws: a ListView otherwise moves its invisible highlight to the first row
// whenever rows arrive, and the window draws frames for it for over a second.
ListView {
    highlightFollowsCurrentItem: false
}
