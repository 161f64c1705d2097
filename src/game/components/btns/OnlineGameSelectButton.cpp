/*
 * Adds one match to the common online row. The win line is worked out once in the constructor, the
 * state chooses the pill's word and skin, and drawExtras places "Me" and the win line beside the
 * name.
 */
#include "components/btns/OnlineGameSelectButton.h"

#include "G.h"
#include "components/other/TextPicture.h"
#include "utils/Encode.h"

namespace zt::game {

std::string OnlineGameSelectButton::pillWordOf(const std::string& state) {
    if (state == PLAY) return "Play";
    if (state == RESULTS) return "Results";
    if (state == NUDGE) return "Nudge";
    if (state == SENDING) return "Sending";
    if (state == NOT_SENT) return "Not sent";
    return "Waiting";
}

std::string OnlineGameSelectButton::pillSkinOf(const std::string& state) {
    // SENDING, NOT_SENT and waiting rows share the last skin, so only the word tells them apart.
    if (state == PLAY || state == RESULTS) return "p1Name_left";
    if (state == NUDGE) return "p2Name_left";
    return "themeBtn_LeftCurveLOCKED";
}

OnlineGameSelectButton::OnlineGameSelectButton(const FB_PlayerDO& player, FB_PlayerDO person, OnlineGameDO game,
                                               float w, float h, bool draw, std::string state)
    : OnlineRowBase(std::move(person), w, h), _game(std::move(game)) {
    // The match holds encoded ids, so the player's id is encoded before comparing. With p1WinCount
    // 3 and p2WinCount 5, player one reads "5 - 3" and player two "3 - 5".
    const bool meFirst = Encode::encode(player.id) == _game.p1ID;
    _winLine = std::to_string(meFirst ? _game.p2WinCount : _game.p1WinCount) + " - " +
               std::to_string(meFirst ? _game.p1WinCount : _game.p2WinCount);
    _state = std::move(state);
    setPill(pillWordOf(_state), pillSkinOf(_state));
    // Comes last because drawExtras needs _winLine.
    setDrawn(draw);
}

void OnlineGameSelectButton::setState(std::string state) {
    _state = std::move(state);
    setPill(pillWordOf(_state), pillSkinOf(_state));
}

float OnlineGameSelectButton::drawExtras(float nameRight) {
    const float u = static_cast<float>(G::scaleFactor);
    auto me = ui::textPicture(60 * u, 0.4f * _h, "Me", "BitmapFont1", 0.4f * _h, 0xFFFFFF, false, zt::HAlign::RIGHT);
    me->setPosition(nameRight - me->width(), std::round(0.1f * _h));
    me->setTouchable(false);
    addChild(me);
    _me = me;
    auto wins = ui::textPicture(nameRight - 0.95f * _h, 0.35f * _h, _winLine, "BitmapFont1", 0.35f * _h, 0xFFFFFF,
                                false, zt::HAlign::CENTER);
    wins->setPosition(std::round(0.95f * _h + (nameRight - 0.95f * _h - wins->width()) / 2),
                      std::round(0.55f * _h));
    wins->setTouchable(false);
    addChild(wins);
    // The new right limit for the name: with nameRight 500, u 1 and "Me" 60 wide, "Me" starts at
    // 440 and the name must end by 430.
    return me->x() - 10 * u;
}

}  // namespace zt::game
