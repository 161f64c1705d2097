#pragma once
// A screen's one-way exit to another screen: begin() refuses a second exit
// and a screen that cannot be entered (the screen then stays as it is, with
// no exit motion), the screen plays its own exit motion, then the switch
// comes after it. The delayed switch goes with the screen: a screen taken
// off the stage meanwhile switches nowhere.
#include <functional>
#include <string>

#include "managers/MainStateManager.h"
#include "platform/display/DisplayObject.h"

namespace zt::game {

class ScreenExit {
public:
    explicit ScreenExit(zt::DisplayObject& screen) : _screen(screen) {}
    ScreenExit(const ScreenExit&) = delete;
    ScreenExit& operator=(const ScreenExit&) = delete;

    // Starts the exit to `target`: false, and nothing changes, when an exit
    // has begun already or the target cannot be entered (the player is told
    // that the screen is not in this build, so the tap does not go unanswered).
    bool begin(const std::string& target);
    // Switches to the target `seconds` from now (the exit motion plays
    // meanwhile); `first` runs just before the switch.
    void switchAfter(double seconds, std::function<void()> first = nullptr);
    // Switches to the target at once.
    void switchNow() { MainStateManager::state(_target); }
    // The screen takes no more exits (it is leaving the stage).
    void close() { _leaving = true; }
    bool leaving() const { return _leaving; }

private:
    zt::DisplayObject& _screen;
    std::string _target;
    bool _leaving = false;
};

}  // namespace zt::game
