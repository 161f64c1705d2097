#pragma once
// A row of the online friends list: a friend who has the game, with a
// "Play" pill. A tap sends the bubbling "triggered" with the friend.
#include "components/btns/OnlineRowBase.h"

namespace zt::game {

class OnlineFriendSelectButton : public OnlineRowBase {
public:
    OnlineFriendSelectButton(FB_PlayerDO person, float w, float h, bool draw);
    const FB_PlayerDO& playerFBObj() const { return friendFBObj(); }

protected:
    std::any triggerData() const override { return friendFBObj(); }
};

}  // namespace zt::game
