#pragma once
// "Let's play!": both players with their win counts in the match before the
// player's turn; "Play" starts the turn, Back returns to the game list
// without sending anything. A turn still being prepared under the busy veil
// (the random opponent enters here at once) that cannot start sends the
// player back to the list.
#include <optional>

#include "dataObjects/OnlineGameDO.h"
#include "gpuStates/multiplayer/online/OnlineFaceOffScreen.h"

namespace zt::game {

class Online_GameIntro : public OnlineFaceOffScreen {
public:
    // The match about to be played, as the game list fetched it; none for a
    // new match.
    static inline std::optional<OnlineGameDO> gameObj;

    Online_GameIntro();
    CurvedButton1* playButton() const { return _play.get(); }

private:
    std::shared_ptr<CurvedButton1> _play;
};

}  // namespace zt::game
