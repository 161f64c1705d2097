#pragma once
// The end of every two-player replay online: the verdict of the set by the
// two totals, both players with their totals, and "Finish" (the game list),
// "Rematch" or "Play" (the player's next turn at once) and "Share" (the
// share overlay, whose ribbons call the two screenshot shares below).
#include <cstdint>
#include <string>
#include <vector>

#include "gpuStates/multiplayer/online/OnlineFaceOffScreen.h"

namespace zt::game {

class Online_GameWinner : public OnlineFaceOffScreen {
public:
    Online_GameWinner();

    // 1: the player won, 2: the opponent, 0: a draw, by the two totals.
    static int verdict(int playerTotal, int opponentTotal);
    static std::string titleFor(int verdict);
    // The share text of the last verdict against the turn's opponent.
    static std::string shareText();
    // Posts a picture of the stage with the share text to the timeline.
    static void shareFBScreenshot();
    // Opens the microblog sheet with the text and the picture, or tells the
    // player that the sheet is not available.
    static void shareTwitterScreenshot();
    static int winningPlayer() { return _winningPlayer; }
    // Forgets the last verdict and any share under way (tests).
    static void reset();

    CurvedButton1* finishButton() const { return _finish.get(); }
    CurvedButton1* middleButton() const { return _middle.get(); }
    CurvedButton1* shareButton() const { return _share.get(); }
    quarn::TextField* challengeLine() const { return _challenge.get(); }

    void purge(zt::Event* e) override;

private:
    void onMiddle();

    static inline int _winningPlayer = 0;
    static inline std::vector<std::uint8_t> _screenshot;
    std::shared_ptr<CurvedButton1> _finish, _middle, _share;
    std::shared_ptr<quarn::TextField> _challenge;
    bool _starting = false;
};

}  // namespace zt::game
