#pragma once
// The online screens switch among themselves by name; a screen of the road
// that this build does not hold gets a message instead of a broken switch.
#include <string>

namespace zt::game {

// True when `screen` is registered; otherwise traces, tells the player and
// gives false.
bool leaveAllowed(const std::string& screen);

}  // namespace zt::game
