#pragma once
// Whether a list's rows or a grid's tiles may report a tap now: closed while
// a scroll movement runs (a drag never picks), and closed for good once the
// screen stops taking picks (a game that ended, a list that is leaving).
namespace zt::game {

class TapGate {
public:
    void scrollStarted() { _scrolling = true; }
    void scrollEnded() { _scrolling = false; }
    void closeForGood() { _closed = true; }
    bool open() const { return !_scrolling && !_closed; }
    bool closedForGood() const { return _closed; }

private:
    bool _scrolling = false;
    bool _closed = false;
};

}  // namespace zt::game
