#pragma once
// A row of the online game list: one match with a friend (or a random
// opponent), the win line "friend's wins - mine" under "Me", and a pill by
// the row's state. A tap sends the bubbling "triggered" with the match.
#include <memory>
#include <string>

#include "components/btns/OnlineRowBase.h"
#include "dataObjects/OnlineGameDO.h"

namespace zt::game {

class OnlineGameSelectButton : public OnlineRowBase {
public:
    static inline const std::string PLAY = "PLAY";
    static inline const std::string RESULTS = "RESULTS";
    static inline const std::string NUDGE = "NUDGE";
    static inline const std::string WAITING = "WAITING";
    // The player's turn of this match is still in the submit queue: on its
    // way, or failing for now. The row is the opponent's move meanwhile.
    static inline const std::string SENDING = "SENDING";
    static inline const std::string NOT_SENT = "NOT_SENT";

    OnlineGameSelectButton(const FB_PlayerDO& player, FB_PlayerDO person, OnlineGameDO game, float w, float h,
                           bool draw, std::string state);

    const std::string& state() const { return _state; }
    // Rebuilds the pill in the look of the new state.
    void setState(std::string state);
    const OnlineGameDO& gameObj() const { return _game; }
    // "friend's wins - mine".
    const std::string& winLine() const { return _winLine; }
    // "Me" at the right of the name's line, while the row is drawn.
    zt::DisplayObject* meLabel() const { return drawn() ? _me.lock().get() : nullptr; }

    // The pill's word and skin of a state; anything unknown looks Waiting.
    static std::string pillWordOf(const std::string& state);
    static std::string pillSkinOf(const std::string& state);

protected:
    std::any triggerData() const override { return _game; }
    float drawExtras(float nameRight) override;

private:
    OnlineGameDO _game;
    std::string _state;
    std::string _winLine;
    std::weak_ptr<zt::DisplayObject> _me;
};

}  // namespace zt::game
