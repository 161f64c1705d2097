#pragma once
// The hand-over prompt before every turn: the name of the player whose turn
// it is ("????" for an empty name) and an "OK" in that player's colour,
// which starts the turn.
#include "gpuStates/multiplayer/passAndPlay/PaPPanelScreen.h"

namespace zt::game {

class PaP_PromptScreen : public PaPPanelScreen {
public:
    static inline const std::string TEXT = "It's your turn to play!";

    PaP_PromptScreen();

protected:
    void onButton() override { leaveTo("PaP_GameScreen"); }
};

}  // namespace zt::game
