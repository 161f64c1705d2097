#pragma once
// "It's their turn!": after the player set new questions, the player's total
// and the opponent waiting; "Continue" returns to the game list. While the
// turn is still on its way to the server, a line says so, and says when it
// has failed several tries.
#include "gpuStates/multiplayer/online/OnlineFaceOffScreen.h"

namespace zt::game {

class Online_GameWaiting : public OnlineFaceOffScreen {
public:
    static constexpr const char* SENDING_TEXT = "Your turn is still being sent.\nIt goes out as soon as it can.";
    static constexpr const char* NOT_SENT_TEXT = "Your turn cannot be sent yet.\nIt is kept and tried again.";

    Online_GameWaiting();
    CurvedButton1* continueButton() const { return _continue.get(); }
    // The sending line (null when the turn has reached the server).
    quarn::TextField* sendingLine() const { return _sending.get(); }

    void purge(zt::Event* e) override;

private:
    std::shared_ptr<CurvedButton1> _continue;
    std::shared_ptr<quarn::TextField> _sending;
};

}  // namespace zt::game
