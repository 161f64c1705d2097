#pragma once
// What the rules screen and the hand-over prompt share: the menu loop, the
// top bar (BACK to the name entry, abandoning the game, and SETTINGS), the
// panel screen with its title fading in and one text in the panel.
#include <string>

#include "gpuStates/PanelScreenBase.h"

namespace zt::game {

class PaPPanelScreen : public PanelScreenBase {
protected:
    PaPPanelScreen(const std::string& page, const Look& look, const std::string& text);
};

}  // namespace zt::game
