/*
 * A row with a fixed pill, set before the row is told whether to draw.
 */
#include "components/btns/OnlineFriendSelectButton.h"

namespace zt::game {

OnlineFriendSelectButton::OnlineFriendSelectButton(FB_PlayerDO person, float w, float h, bool draw)
    : OnlineRowBase(std::move(person), w, h) {
    setPill("Play", "p1Name_left");
    setDrawn(draw);
}

}  // namespace zt::game
