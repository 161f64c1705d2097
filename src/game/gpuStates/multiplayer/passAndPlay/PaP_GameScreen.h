#pragma once
// One player's pass-and-play turn: the game's five questions, one pick each,
// under one 30-second budget. Nothing shows whether a pick was a top answer
// (every pick turns green); the reveal shows the scores. The first player
// plays in blue, the second in orange. After the turn the device goes to the
// next player's hand-over prompt, or after the last turn to the reveal.
#include "gpuStates/multiplayer/TimedTurnScreen.h"

namespace zt::game {

class PaP_GameScreen : public TimedTurnScreen {
public:
    PaP_GameScreen();
};

}  // namespace zt::game
