#pragma once
// The scroll-list rules every list screen shares: which rows lie in the
// visible window (only those are drawn) and when the two fade strips show.
namespace zt::game {

class ListWindow {
public:
    ListWindow() = delete;

    // A row whose top is `rowTop` and height `rowHeight` is in the window of a
    // list scrolled to `position` with height `listHeight` unless it lies wholly
    // above (position > top + height) or starts at or below the window's end.
    static bool rowInWindow(double position, double listHeight, double rowTop, double rowHeight) {
        return !(position > rowTop + rowHeight || rowTop >= position + listHeight);
    }
    // The top strip shows while the list is scrolled down from its top.
    static bool topStripVisible(double position) { return position > 0; }
    // The bottom strip shows while more content lies below the window.
    static bool bottomStripVisible(double position, double maxPosition) { return position < maxPosition; }
};

}  // namespace zt::game
