#pragma once
// The player's online turn: the turn model's questions, one pick each, under
// one 30-second budget, in the player's blue. At the end the turn goes into
// the submit queue and the replay follows: both players' picks when the
// player answered the opponent's set, the player's own after a new set.
#include "gpuStates/multiplayer/TimedTurnScreen.h"

namespace zt::game {

class Online_GameScreen : public TimedTurnScreen {
public:
    Online_GameScreen();
};

}  // namespace zt::game
